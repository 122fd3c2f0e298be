// The language switches, the captions that follow the language, and the
// hints that the status bar shows while the pointer rests on a button.
#include "shell/program.h"
#include "shell/settings.h"
#include "softbutton/soft_button.h"
#include "statusbar/status_bar.h"
#include "window/button_names.h"
#include "window/control_table.h"
#include "window/main_window.h"
#include "window/qt_translations.h"
#include "window/stored_instances.h"
#include "window/texts.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QWidget>

namespace
{

constexpr int kMailLink = 7;
constexpr int kWebLink = 8;

// The hint of each button tlH(0)..tlH(6), with its status bar icon.
struct Hint {
    TextId text;
    StatusIcon icon;
};
constexpr Hint kHints[] = {
    {TextId::HintChooseSource, StatusIcon::Warning},          // 0
    {TextId::HintChooseDestination, StatusIcon::Information}, // 1
    {TextId::HintAddDestination, StatusIcon::Information},    // 2
    {TextId::HintRemoveDestination, StatusIcon::Warning},     // 3
    {TextId::HintChooseBackup, StatusIcon::Information},      // 4
    {TextId::HintAddExtension, StatusIcon::Information},      // 5
    {TextId::HintRemoveExtension, StatusIcon::Warning},       // 6
};

// A label keeps its right edge (its design left + width) and takes the
// width of its caption, so that the caption ends just left of its field.
// A caption too long for the room left of its field is set a little
// smaller rather than cut off at the window's edge.
void setLabelCaption(QLabel* label, int index, const QString& caption)
{
    const ControlRow* row = findControlRow("lblH", index);
    label->setText(caption);
    if (!row)
        return;
    const QRect design = twipsToPixels(*row);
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

void SetLinkUnderline(SoftButton* link, bool on)
{
    link->font().setUnderline(on);
    link->widget()->update();
}

} // namespace

void MainWindow::onLanguageClicked(int Index)
{
    Language = qint16(Index);
    writeSetting(QStringLiteral("language"), QString::number(Language));
    applyLanguage();
    checkSetup();
}

void MainWindow::applyLanguage()
{
    // A language beyond the known ones leaves the captions as they are.
    if (quint16(Language) > 3)
        return;
    QtTranslations::Of(this).apply(Language);
    NameBrowseButtons(*this);
    const auto text = [this](TextId id) { return languageText(id, Language); };
    setLabelCaption(lblH[0], 0, text(TextId::CaptionSourceRow));
    setLabelCaption(lblH[1], 1, text(TextId::CaptionBackupRow));
    setLabelCaption(lblH[2], 2, text(TextId::CaptionDestinationRow));
    setLabelCaption(lblH[3], 3, text(TextId::CaptionExtension));
    ckH->setText(text(TextId::CaptionBackupSwitch));
    tlH[2]->setCaption(text(TextId::CaptionAddDestination));
    tlH[3]->setCaption(text(TextId::CaptionRemoveDestination));
    tlH[5]->setCaption(text(TextId::CaptionAddExtension));
    tlH[6]->setCaption(text(TextId::CaptionRemoveExtension));
    tlKonec->setCaption(text(TextId::CaptionClose));
}

void MainWindow::onButtonHover(int Index, bool mme)
{
    const bool isLink = Index == kMailLink || Index == kWebLink;
    if (mme) {
        if (Index >= 0 && Index < int(std::size(kHints))) {
            const Hint& hint = kHints[Index];
            statusBar->setIconText(languageText(hint.text, Language), StatusFrame::Sunken,
                                   hint.icon);
        } else if (isLink) {
            SetLinkUnderline(tlH[Index], true);
            statusBar->setIconText(Index == kMailLink ? makerMailAddress() : productWebAddress(),
                                   StatusFrame::Sunken, StatusIcon::None);
        }
        return;
    }
    if (isLink)
        SetLinkUnderline(tlH[Index], false);
    // Leaving any button shows the configuration state again and brings
    // the run display into line with the watcher.
    const bool ok = checkSetup();
    showRunState(watcher.isWatching() && ok);
}
