#pragma once

// The files the copy tests write, read back and compare.
#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QString>

#include <gtest/gtest.h>

namespace copy_test
{

inline void writeFile(const QString& file, const QByteArray& data)
{
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(out.write(data), data.size());
}

// The file's content; a missing file reads as "<missing>", which no test
// writes.
inline QByteArray readFile(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
}

// Bytes that no copy gets right by accident; each test file asks for its
// own series, so its data are the same in every run.
inline QByteArray randomData(qint64 size, quint32 series)
{
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator generator(series);
    for (char& c : data)
        c = char(generator.generate() & 0xff);
    return data;
}

} // namespace copy_test
