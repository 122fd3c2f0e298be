#pragma once

#include "statusbar/status_types.h"

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <QtGlobal>

// A one-part status bar: one text with an optional 16 x 16 icon in front
// of it, in a sunken (0), flat (0x100) or raised (0x200) field.
class StatusBarWidget : public QWidget
{
    Q_OBJECT
public:
    explicit StatusBarWidget(QWidget* parent);

    void setContent(const QString& text, StatusFrame frame, const QPixmap& icon);

    QString text() const { return m_text; }
    StatusFrame frame() const { return m_frame; }
    // The one icon copy the bar holds now (null for none).
    const QPixmap& icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    StatusFrame m_frame = StatusFrame::Flat;
    QPixmap m_icon;
};
