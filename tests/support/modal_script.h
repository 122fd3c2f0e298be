#pragma once

// Answers the modal windows that a command opens (message boxes and the
// folder dialog) from a script of steps, one step per modal window, in
// the order they open. A modal window that no step is left for counts as
// unexpected and is closed.

#include "statusbar/status_types.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace test_support
{

// What a modal window showed when it opened.
struct ModalSeen {
    QString className;        // "QFileDialog", "QMessageBox", ...
    QString objectName;       // the folder dialog's name
    QString title;            // window title
    QString text;             // message box text
    QMessageBox::Icon icon{}; // message box icon
    QMessageBox::StandardButtons buttons{};
    // Filled in by the probe, when one is given:
    bool watching = false; // the directory watcher ran while it was open
    QString statusText;    // the window's status bar at that moment
    StatusFrame statusBorder = StatusFrame(-1);
    StatusIcon statusIcon = StatusIcon(-1);
};

class ModalScript : public QObject
{
public:
    using Step = std::function<void(QWidget*)>;
    // Reads the window's state at each modal window when given.
    using StatusProbe = std::function<void(ModalSeen&)>;

    explicit ModalScript(StatusProbe probe = {}) : m_probe(std::move(probe))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
        m_timer.start();
    }

    // Sets the folder dialog to path and accepts it.
    ModalScript& PickFolder(const QString& path)
    {
        return Then([path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (dialog == nullptr) {
                modal->close();
                return;
            }
            dialog->setDirectory(path);
            // Through QDialog: the file dialog's own accept is protected.
            static_cast<QDialog*>(dialog)->accept();
        });
    }
    // Cancels a dialog, or closes a box with its escape button.
    ModalScript& Cancel()
    {
        return Then([](QWidget* modal) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
    }
    // Presses a button of a message box.
    ModalScript& press(QMessageBox::StandardButton which)
    {
        return Then([which](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QAbstractButton* button = box != nullptr ? box->button(which) : nullptr;
            if (button != nullptr)
                button->click();
            else
                modal->close();
        });
    }
    ModalScript& Then(Step step)
    {
        m_steps.push_back(std::move(step));
        return *this;
    }

    bool AllAnswered() const { return m_steps.empty(); }
    int Unexpected() const { return m_unexpected; }
    const std::vector<ModalSeen>& Seen() const { return m_seen; }

private:
    void Tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal->property("editingTestAnswered").toBool())
            return;
        modal->setProperty("editingTestAnswered", true);
        ModalSeen seen;
        seen.className = QString::fromLatin1(modal->metaObject()->className());
        seen.objectName = modal->objectName();
        seen.title = modal->windowTitle();
        if (const auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.text = box->text();
            seen.icon = box->icon();
            seen.buttons = box->standardButtons();
        }
        if (m_probe)
            m_probe(seen);
        m_seen.push_back(seen);
        if (m_steps.empty()) {
            ++m_unexpected;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
            return;
        }
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        // Answer from the event loop, not from inside this tick, so that
        // a step may itself wait for events.
        QPointer<QWidget> target(modal);
        QTimer::singleShot(0, this, [step = std::move(step), target] {
            if (target)
                step(target);
        });
    }

    QTimer m_timer;
    std::deque<Step> m_steps;
    std::vector<ModalSeen> m_seen;
    int m_unexpected = 0;
    StatusProbe m_probe;
};

} // namespace test_support
