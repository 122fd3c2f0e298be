// The language switches, the captions that follow the language, and the
// hints that the status bar shows while the pointer rests on a button.
#include "shell/linux/directory_watcher.h"
#include "shell/qt/ini_settings_store.h"
#include "softbutton/qt/soft_button.h"
#include "statusbar/qt/status_bar.h"
#include "window/qt/button_hints.h"
#include "window/qt/button_names.h"
#include "window/qt/control_table.h"
#include "window/qt/main_window.h"
#include "window/qt/qt_translations.h"
#include "window/qt/stored_instances.h"
#include "window/qt/texts.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QWidget>

namespace
{

// A label keeps its right edge (its design left + width) and takes the
// width of its caption, so that the caption ends just left of its field.
// A caption too long for the room left of its field is set a little
// smaller rather than cut off at the window's edge.
void setLabelCaption(QLabel* label, ControlId id, const QString& caption)
{
    const QRect design = twipsToPixels(controlRow(id));
    label->setText(caption);
    const int room = design.right() + 1;
    label->setFont(QFont()); // the window's font, as the other controls
    constexpr int kSmallestPixels = 8;
    for (int pixels = label->fontInfo().pixelSize();
         label->sizeHint().width() > room && pixels > kSmallestPixels;) {
        QFont smaller = label->font();
        smaller.setPixelSize(--pixels);
        label->setFont(smaller);
    }
    const int width = label->sizeHint().width();
    label->setGeometry(room - width, design.top(), width, design.height());
}

void setLinkUnderline(SoftButton* link, bool on)
{
    link->font().setUnderline(on);
    link->widget()->update();
}

} // namespace

void MainWindow::chooseLanguage(Language language)
{
    m_language = language;
    m_services.settings.write(Setting::Language, qint32(m_language));
    applyLanguage();
    checkSetup();
}

void MainWindow::applyLanguage()
{
    // A language beyond the known ones leaves the captions as they are.
    if (quint16(m_language) > quint16(Language::Spanish))
        return;
    QtTranslations::of(this).apply(qint16(m_language));
    nameBrowseButtons(*this);
    const auto text = [this](TextId id) { return languageText(id, m_language); };
    const MainWindowControls& c = m_controls;
    setLabelCaption(c.sourceLabel, ControlId::SourceLabel, text(TextId::CaptionSourceRow));
    setLabelCaption(c.backupLabel, ControlId::BackupLabel, text(TextId::CaptionBackupRow));
    setLabelCaption(c.destinationLabel, ControlId::DestinationLabel,
                    text(TextId::CaptionDestinationRow));
    setLabelCaption(c.extensionLabel, ControlId::ExtensionLabel, text(TextId::CaptionExtension));
    c.backupSwitch->setText(text(TextId::CaptionBackupSwitch));
    c.addDestination->setCaption(text(TextId::CaptionAddDestination));
    c.removeDestination->setCaption(text(TextId::CaptionRemoveDestination));
    c.addExtension->setCaption(text(TextId::CaptionAddExtension));
    c.removeExtension->setCaption(text(TextId::CaptionRemoveExtension));
    c.close->setCaption(text(TextId::CaptionClose));
}

void MainWindow::connectHints()
{
    const MainWindowControls& c = m_controls;
    for (const ButtonHint& hint : kButtonHints) {
        connect(c.*hint.button, &SoftButton::hoverChanged, this, [this, hint](bool entered) {
            if (entered)
                m_statusBar->setIconText(languageText(hint.text, m_language), StatusFrame::Sunken,
                                         hint.icon);
            else
                showSetupAndRunState();
        });
    }
    // START/STOP has no hint; leaving it shows the state as any button does.
    connect(c.startStop, &SoftButton::hoverChanged, this, [this](bool entered) {
        if (!entered)
            showSetupAndRunState();
    });
    connect(c.mailLink, &SoftButton::hoverChanged, this, [this](bool entered) {
        showLinkAddress(m_controls.mailLink, makerMailAddress(), entered);
    });
    connect(c.webLink, &SoftButton::hoverChanged, this, [this](bool entered) {
        showLinkAddress(m_controls.webLink, productWebAddress(), entered);
    });
}

void MainWindow::showLinkAddress(SoftButton* link, const QString& address, bool entered)
{
    setLinkUnderline(link, entered);
    if (entered)
        m_statusBar->setIconText(address, StatusFrame::Sunken, StatusIcon::None);
    else
        showSetupAndRunState();
}

void MainWindow::showSetupAndRunState()
{
    const bool ok = checkSetup();
    showRunState(m_services.watcher.isWatching() && ok);
}
