/*
 * Checks what a click, the access key and the space bar set off in the shell modes. UrlCatcher
 * registers itself with QDesktopServices for the http, mailto and file schemes and records the
 * addresses, while a program is really started and recognised by the file it writes. A catcher has
 * to exist before the click whose address it is to take.
 */
#include "soft_button_host.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

namespace
{

// Takes the addresses the control hands to the desktop, so no browser or
// mail program starts during the tests.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    UrlCatcher()
    {
        // The handler table belongs to the whole process and calls the slot by its name, which
        // needs Q_OBJECT. The destructor therefore unsets the schemes, or a later request would be
        // aimed at a destroyed object.
        for (const char* scheme : {"http", "mailto", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~UrlCatcher() override
    {
        for (const char* scheme : {"http", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

void click(test_host::Host& host)
{
    const QPoint c = host.surface()->rect().center();
    QTest::mouseMove(host.surface(), c);
    QTest::mouseClick(host.surface(), Qt::LeftButton, {}, c);
}

} // namespace

TEST(SoftButtonShell, LinksOpenTheirAddressesAndRaiseNoClick)
{
    struct Case {
        qint32 mode;
        QString file;
        QString expected;
    };
    // The prefix is added even when the file is empty or already has one. In the doubled case QUrl
    // reads the second "http:" as a host with an empty port and leaves its colon out.
    const Case cases[] = {
        {1, "www.example.org/pelorix", "http://www.example.org/pelorix"},
        {2, "pelorix@example.org", "mailto:pelorix@example.org"},
        {1, "", "http://"},
        {1, "http://twice.example", "http://http//twice.example"},
    };
    for (const Case& c : cases) {
        UrlCatcher catcher;
        test_host::Host host;
        host.button->setShellMode(c.mode);
        host.button->setShellFile(c.file);
        click(host);
        ASSERT_EQ(catcher.opened.size(), 1) << c.file.toStdString();
        EXPECT_EQ(catcher.opened.first().toString(), c.expected);
        EXPECT_FALSE(host.events().contains("Click"));
    }
}

TEST(SoftButtonShell, AccessKeyAndSpaceActLikeAClick)
{
    UrlCatcher catcher;
    test_host::Host host;
    host.button->setShellMode(2);
    host.button->setShellFile("a@example.org");
    host.button->setCaption("&Mail");
    QApplication::setActiveWindow(&host.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window));
    // The key goes to the window, not to the button, which is why the window has to be active.
    // Alt+M and the space bar each open one address, hence 2.
    QTest::keyClick(&host.window, Qt::Key_M, Qt::AltModifier);
    host.surface()->setFocus();
    QTest::keyClick(host.surface(), Qt::Key_Space);
    EXPECT_EQ(catcher.opened.size(), 2);
}

TEST(SoftButtonShell, DocumentOpensWithItsApplication)
{
    UrlCatcher catcher;
    QTemporaryDir dir;
    const QString document = dir.filePath("notes.txt");
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    test_host::Host host;
    // In mode 3 a plain document goes out as a file address, where the catcher takes it.
    host.button->setShellMode(3);
    host.button->setShellFile(document);
    click(host);
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.first(), QUrl::fromLocalFile(document));
}

TEST(SoftButtonShell, ProgramStartsWithItsParametersAndNoShell)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("args.txt");
    const QString script = dir.filePath("record.sh");
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Writes one argument per line under a temporary name and renames the file at the end, so the
    // result never appears half written.
    file.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"\n"
               "mv \"$0.tmp\" \"" +
               out.toUtf8() + "\"\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    test_host::Host host;
    host.button->setShellMode(3);
    host.button->setShellFile(script);
    // Double quotes group words and are removed; the semicolon and $HOME must arrive as plain
    // text, giving the three arguments a b, c;rm and $HOME.
    host.button->setShellParameters("\"a b\" c;rm $HOME");
    click(host);
    // The program runs beside the test, so this waits up to 200 times 100 ms, about 20 seconds,
    // for its result.
    for (int i = 0; i < 200 && !QFile::exists(out); ++i)
        QTest::qWait(100);
    QFile result(out);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(result.readAll()), "a b\nc;rm\n$HOME\n");
}

// A target that nothing opens raises no click; the button says that it
// opened nothing, so that the window can tell the user.
TEST(SoftButtonShell, TargetThatCannotBeOpenedIsReportedAndRaisesNoClick)
{
    test_host::Host host;
    int failures = 0;
    QObject::connect(host.button, &SoftButton::shellRequestFailed, [&failures] { ++failures; });
    host.button->setShellMode(3);
    host.button->setShellFile("/nonexistent/program-that-is-not-there");
    click(host);
    EXPECT_EQ(failures, 1);
    // A mode without a target opens nothing and has nothing to report.
    host.button->setShellMode(5);
    click(host);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(host.events().contains("Click"));
}

#include "shell_action_test.moc"
