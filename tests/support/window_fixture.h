#pragma once

// The program's objects as a run makes them (the application with its
// settings store, watcher, settle control, engine and main window) on a
// settings store of the test's own, with the message boxes answered by the
// test and recorded, and real folders for a complete configuration.

#include "support/configuration_fixture.h"
#include "support/engine_text.h"
#include "support/modal_script.h"
#include "support/recording_boxes.h"

#include "app/application.h"
#include "engine/copy_engine.h"
#include "shell/command_line.h"
#include "shell/folder_watcher.h"
#include "shell/qt/ini_settings_store.h"
#include "shell/qt/qt_texts.h"
#include "shell/settle_control.h"
#include "shell/watch_timing.h"
#include "support/wait_until.h"

#include "softbutton/qt/soft_button.h"
#include "statusbar/qt/status_bar.h"
#include "window/configuration_controller.h"
#include "window/qt/main_window.h"
#include "window/qt/run_indicator.h"
#include "window/texts.h"
#include <QDateTime>
#include <QFileInfo>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A text of the portable core in a language, as the window shows it.
inline QString languageText(TextId id, Language language)
{
    const std::string_view text = texts::of(id, language);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

namespace test_support
{

class WindowTest : public ConfigurationTest
{
protected:
    void SetUp() override
    {
        // Closing the window must not end the test program's event loops.
        QGuiApplication::setQuitOnLastWindowClosed(false);
    }

    void TearDown() override
    {
        Reset();
        m_realBoxTimer.reset();
    }

    // Closes the window as the user does, answering Yes, so that the unload
    // runs, and forgets the run; the next Construct starts a new one.
    void Reset()
    {
        if (!m_app)
            return;
        m_boxes.real = false;
        m_boxes.answer = true;
        m_boxes.onShow = {};
        m_app->window().close();
        m_app.reset();
    }

    // The run's command line; set before Construct.
    CommandLineOptions& Options() { return m_options; }
    void RunHidden(bool failureBoxes)
    {
        m_options.hidden = true;
        m_options.failureBoxes = failureBoxes;
    }

    // The objects of a run, the window constructed but not loaded.
    MainWindow& Construct()
    {
        Reset();
        m_app = std::make_unique<Application>(m_options, false, m_boxes);
        return W();
    }
    // A window loaded as at start-up (visible unless the run is hidden).
    MainWindow& LoadedWindow()
    {
        Construct().load();
        return W();
    }
    // Starts the window as a visible run does, and waits until it shows.
    MainWindow& Start()
    {
        LoadedWindow();
        W().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&W()));
        return W();
    }

    Application& App() { return *m_app; }
    MainWindow& W() { return m_app->window(); }
    // The window's controller, which every action of the user reaches.
    ConfigurationController& Controller() { return W().controller(); }
    const MainWindowControls& C() { return W().controls(); }
    // The language switch for a stored language number (0 none .. 3 Spanish).
    QRadioButton* LanguageSwitch(int language)
    {
        QRadioButton* const switches[] = {C().noLanguageSwitch, C().czechSwitch, C().englishSwitch,
                                          C().spanishSwitch};
        return switches[language];
    }
    // The engine of the loaded window (the test fails when there is none).
    CopyEngine& Engine()
    {
        CopyEngine* engine = m_app ? m_app->window().controller().engine() : nullptr;
        EXPECT_NE(engine, nullptr);
        return *engine;
    }
    bool HasEngine() const { return m_app && m_app->window().controller().isLoaded(); }
    // Waits until the file has stayed unchanged for the quiet time a copy
    // run asks of every file it moves.
    static void WaitUntilQuiet(const QString& path)
    {
        const qint64 quietMs = watch_timing::kQuiet.count();
        EXPECT_TRUE(WaitUntil([&] {
            return QFileInfo(path).metadataChangeTime().msecsTo(QDateTime::currentDateTime()) >
                   quietMs;
        })) << path.toStdString();
    }
    SettleControl& Settle() { return m_app->settle(); }
    // The run's watcher runs (false before a run is made).
    bool Watching() const { return m_app && m_app->watcher().isWatching(); }
    bool HasWindow() const { return m_app != nullptr; }
    // The window is gone (after a confirmed close): forget the run.
    void ForgetWindow() { m_app.reset(); }

    // Boxes go to the test (the default): recorded, questions answered
    // with AnswerQuestions' choice.
    void AnswerBoxesHere() { m_boxes.real = false; }
    // The system's boxes from now on.
    void UseRealBoxes() { m_boxes.real = true; }
    // The answer the next question boxes get (OK boxes ignore it).
    void AnswerQuestions(bool yes) { m_boxes.answer = yes; }
    const std::vector<BoxSeen>& Boxes() const { return m_boxes.seen; }
    RecordingBoxes& RecordedBoxes() { return m_boxes; }

    // Real boxes from now on; the first one that opens is read into seen
    // and answered with button.
    struct RealBox {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
    };
    void AnswerNextRealBox(QMessageBox::StandardButton button, RealBox& seen)
    {
        UseRealBoxes();
        m_realBoxTimer = std::make_unique<QTimer>();
        m_realBoxTimer->setInterval(20);
        QObject::connect(m_realBoxTimer.get(), &QTimer::timeout, [this, button, &seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            m_realBoxTimer->stop();
            seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
            if (QAbstractButton* answer = box->button(button))
                answer->click();
            else
                box->reject();
        });
        m_realBoxTimer->start();
    }

    // A script for the modal windows of a command; its records carry the
    // watcher and the status bar at each modal window.
    std::unique_ptr<ModalScript> Script()
    {
        return std::make_unique<ModalScript>([this](ModalSeen& seen) {
            if (!HasWindow())
                return;
            seen.watching = Watching();
            seen.statusText = W().statusBar().text();
            seen.statusBorder = W().statusBar().frame();
            seen.statusIcon = W().statusBar().icon();
        });
    }

    // The user replaces the text of a box by typing.
    static void Type(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        if (text.isEmpty())
            box->del();
        else
            box->insert(text);
    }
    // The user selects a row (by mouse or keyboard): the selection changes.
    static void SelectRow(QListWidget* list, int row) { list->setCurrentRow(row); }
    // The rows of a list box as shown.
    static QStringList Rows(const QListWidget* list)
    {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows;
    }
    // The text of a failed folder check for errno value code.
    static QString CheckFailure(const QString& path, int code)
    {
        return path + QLatin1Char('\n') + platform::errorText(code);
    }

    // The watcher sees changes only once it has opened the folder.
    bool WaitUntilWatching()
    {
        return QTest::qWaitFor(
            [this] { return m_app && m_app->watcher().state() == WatchState::Watching; }, 20000);
    }
    // Waits until the copy run under way has ended and been reported (a run
    // works on its own thread; its report comes on the progress timer).
    bool WaitUntilRunReported()
    {
        return QTest::qWaitFor([this] { return !Controller().isCopyRunInProgress(); }, 20000);
    }

private:
    CommandLineOptions m_options;
    RecordingBoxes m_boxes;
    std::unique_ptr<QTimer> m_realBoxTimer;
    std::unique_ptr<Application> m_app;
};

} // namespace test_support
