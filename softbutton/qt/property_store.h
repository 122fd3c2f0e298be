#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The per-instance property store a host keeps for a soft button: typed
// values under names, matched without regard to letter case.
//
// Persistent forms: a font is the text
//   "family,pointSize,weight,charSet,bold,italic,underline,strikeOut"
// (for example "MS Sans Serif,8.25,400,238,0,0,0,0", flags 0 or 1), and a
// pointer picture is the image's PNG bytes (QByteArray; empty for none),
// whose optional PNG text entry "HotSpot" ("x,y") gives the pointer's hot
// spot (0,0 when absent).
class PropertyStore
{
public:
    virtual ~PropertyStore() = default;
    // The value under key, or def when the key is missing.
    virtual QVariant read(const QString& key, const QVariant& def) const = 0;
    virtual void write(const QString& key, const QVariant& value) = 0;

    // Set by a Load that met a value it could not convert.
    const QString& error() const { return m_error; }
    void setError(const QString& error) { m_error = error; }

private:
    QString m_error;
};

// A store held in memory, as the host's stored instances are.
class MapPropertyStore : public PropertyStore
{
public:
    MapPropertyStore() = default;
    explicit MapPropertyStore(const QVariantMap& values) : m_values(values) {}

    QVariant read(const QString& key, const QVariant& def) const override
    {
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
            if (it.key().compare(key, Qt::CaseInsensitive) == 0)
                return it.value();
        }
        return def;
    }
    void write(const QString& key, const QVariant& value) override
    {
        for (auto it = m_values.begin(); it != m_values.end(); ++it) {
            if (it.key().compare(key, Qt::CaseInsensitive) == 0) {
                it.value() = value;
                m_writeOrder.append(it.key());
                return;
            }
        }
        m_values.insert(key, value);
        m_writeOrder.append(key);
    }

    const QVariantMap& values() const { return m_values; }
    // Keys in the order they were written, for checking a Save.
    const QStringList& writeOrder() const { return m_writeOrder; }

private:
    QVariantMap m_values;
    QStringList m_writeOrder;
};
