// Start-up and shutdown of the main window: load, ShowMain, the close
// request and the unload with the window placement.
#include "engine/clsqolm.h"
#include "shell/message_box.h"
#include "shell/module1.h"
#include "shell/settings.h"
#include "shell/window_placement.h"
#include "softbutton/tltext.h"
#include "statusbar/clssbb.h"
#include "window/frmhlavni.h"
#include "window/texts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSize>
#include <QTimer>

namespace
{

constexpr int kTwipsPerPixel = 15;

// Placement keys and their defaults, in twips.
struct PlacementKey {
    const char* key;
    float def;
};
constexpr PlacementKey kLeft{"hleft", 0};
constexpr PlacementKey kTop{"htop", 0};
constexpr PlacementKey kWidth{"hwidth", 12000};
constexpr PlacementKey kHeight{"hheight", 2835};

// Far beyond any screen: keeps a damaged value from overflowing pixels.
constexpr float kMaxPixels = 100000;

int StoredPixels(const PlacementKey& key, bool mustBePositive)
{
    float twips = GetSettingSingle(QLatin1String(key.key), key.def);
    if (mustBePositive && twips <= 0)
        twips = key.def; // a window that ended beyond the screen's edge
    return qRound(qBound(-kMaxPixels, twips / kTwipsPerPixel, kMaxPixels));
}

QString PixelsAsTwips(int pixels)
{
    return SingleToText(float(pixels) * kTwipsPerPixel);
}

// A stored number the program itself would not have written counts as
// absent.
qint16 StoredInRange(const char* key, qint16 low, qint16 high)
{
    const qint16 value = GetSettingInt16(QLatin1String(key), 0);
    return value >= low && value <= high ? value : 0;
}

} // namespace

void frmhlavni::Form_Load()
{
    gEngine = new clsqolm;
    SelIndex = {-1, -1};
    Language = StoredInRange("language", 0, 3);
    gEngine->setDFrom(GetSetting(QStringLiteral("from"), QString()));
    gEngine->setDBackup(GetSetting(QStringLiteral("backup"), QString()));
    gEngine->setDBEnable(StoredInRange("backupenable", 0, 1));
    LoadExtensions();
    LoadDirs();
    // The settle windows are measured in whole periods: keep them exact.
    for (QTimer* timer : tmrH)
        timer->setTimerType(Qt::PreciseTimer);

    if (!bHidden) {
        ShowMain(CheckSetup());
        return;
    }
    if (CheckSetup()) {
        StartWatch(gEngine->DFrom(), false);
        return;
    }
    ShowBox(BoxKind::Error, LanguageText(TextId::IncompleteAtHiddenStart, Language));
    if (RunIsHeadless()) {
        RequestQuit(1); // there is nobody to show the window to
        return;
    }
    if (bQuitRequested)
        return; // a termination signal came while the box was open
    ShowMain(false);
}

void frmhlavni::ShowMain(bool ok)
{
    const int left = StoredPixels(kLeft, false);
    const int top = StoredPixels(kTop, false);
    const int width = StoredPixels(kWidth, true);
    const int height = StoredPixels(kHeight, true);
    sbb->sbbCreate(this);
    // optH(0) is selected from the start; any other switch is a change,
    // and its handler stores and applies the language.
    optH[Language]->setChecked(true);
    ApplyLanguage();
    move(left, top);
    resize(qMax(1, width - kWindowFrameAllowance.width()),
           qMax(1, height - kWindowFrameAllowance.height()));
    show();
    txtH[0]->setText(gEngine->DFrom());
    txtH[2]->setText(gEngine->DBackup());
    // The box starts grayed, so this is always a change: its handler stores
    // the switch and shows the backup row.
    ckH->setCheckState(gEngine->DBEnable() != 0 ? Qt::Checked : Qt::Unchecked);
    FillExtensions();
    FillDirs();
    ShowRunState(ok);
    if (ok)
        StartWatch(gEngine->DFrom(), false);
}

void frmhlavni::Form_QueryUnload(bool& Cancel, int /*UnloadMode*/)
{
    if (!bHidden && !bQuitRequested) {
        const QString question = QuotedQuestion(TextId::QuitOpening, QStringLiteral("Pelorix"),
                                                TextId::QuitClosing, Language);
        if (!ShowBox(BoxKind::Question, question, this)) {
            Cancel = true;
            return;
        }
    }
    if (bWatching)
        StopWatch();
}

void frmhlavni::Form_Unload(bool& /*Cancel*/)
{
    // Only a window that was shown, in its normal state, has a placement
    // worth keeping.
    const auto notNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (bShownOnce && !(windowState() & notNormal)) {
        const QPoint position = pos();
        const QSize extent = size() + kWindowFrameAllowance;
        QRect area = QRect(0, 0, extent.width(), extent.height());
        if (const QScreen* display = screen())
            area = display->virtualGeometry();
        const int screenRight = area.x() + area.width();
        const int screenBottom = area.y() + area.height();
        const int width = position.x() + extent.width() > screenRight ? screenRight - position.x()
                                                                      : extent.width();
        const int height = position.y() + extent.height() > screenBottom
                               ? screenBottom - position.y()
                               : extent.height();
        SaveSettings({{QStringLiteral("hleft"), PixelsAsTwips(qMax(0, position.x()))},
                      {QStringLiteral("htop"), PixelsAsTwips(qMax(0, position.y()))},
                      {QStringLiteral("hwidth"), PixelsAsTwips(width)},
                      {QStringLiteral("hheight"), PixelsAsTwips(height)}});
    }
    // The settle timers go with the window; none may tick without an engine.
    for (QTimer* timer : tmrH)
        timer->stop();
    delete gEngine;
    gEngine = nullptr;
    gMainWindow = nullptr;
    MainWindowUnloaded();
}

void frmhlavni::tlKonec_Click()
{
    close();
}

void frmhlavni::closeEvent(QCloseEvent* event)
{
    if (!gEngine) { // unloaded already
        event->accept();
        return;
    }
    bool cancel = false;
    Form_QueryUnload(cancel, 0);
    if (!cancel)
        Form_Unload(cancel);
    if (cancel)
        event->ignore();
    else
        event->accept();
}
