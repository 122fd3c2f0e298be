// Construction of the main window from its control table, its look, its
// placement and resizing.
#include "window/main_window.h"

#include "softbutton/soft_button.h"
#include "statusbar/status_bar.h"
#include "window/control_table.h"
#include "window/run_indicator.h"
#include "window/stored_instances.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>
#include <QtDebug>

namespace
{

// Caption bar and system menu with close and minimise, no maximise.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

constexpr int kTimerIntervals[] = {750, 500}; // tmrH(0), tmrH(1), in ms

QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/window/icons/pelorix-%1.png").arg(size), QSize(size, size));
    return icon;
}

QString ControlName(const ControlRow& row)
{
    const QString name = QString::fromLatin1(row.name);
    return row.index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(row.index);
}

QColor ColourOf(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int(bgr >> 8 & 0xFF), int(bgr >> 16 & 0xFF));
}

// Creates the control of row as a child of the window and records it in
// the window's control arrays.
QWidget* CreateControl(MainWindow& w, const ControlRow& row, QButtonGroup* languageSwitches)
{
    QWidget* widget = nullptr;
    const QString caption = QString::fromUtf8(row.caption);
    switch (row.kind) {
    case ControlKind::RunIndicator:
        w.shH = new RunIndicator(&w);
        widget = w.shH;
        break;
    case ControlKind::Label: {
        auto* label = new QLabel(caption, &w);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        w.lblH[row.index] = label;
        widget = label;
        break;
    }
    case ControlKind::TextBox:
        w.txtH[row.index] = new QLineEdit(caption, &w);
        widget = w.txtH[row.index];
        break;
    case ControlKind::SoftButton: {
        auto* button = new SoftButton(ControlName(row), &w);
        MapPropertyStore store = storedSoftButtonInstance(row);
        if (!button->load(store))
            qWarning("Soft button %s did not load: %s", qPrintable(ControlName(row)),
                     qPrintable(store.error()));
        (row.index < 0 ? w.tlKonec : w.tlH[row.index]) = button;
        widget = button->widget();
        break;
    }
    case ControlKind::CheckBox:
        w.ckH = new QCheckBox(caption, &w);
        // Starts grayed; once it holds 0 or 1 the user can only toggle.
        w.ckH->setTristate(true);
        w.ckH->setCheckState(Qt::PartiallyChecked);
        QObject::connect(w.ckH, &QCheckBox::stateChanged, &w, [&w](int state) {
            if (state != Qt::PartiallyChecked)
                w.ckH->setTristate(false);
        });
        widget = w.ckH;
        break;
    case ControlKind::OptionButton:
        w.optH[row.index] = new QRadioButton(caption, &w);
        languageSwitches->addButton(w.optH[row.index], row.index);
        w.optH[row.index]->setChecked(row.selected);
        widget = w.optH[row.index];
        break;
    case ControlKind::ListBox: {
        auto* list = new QListWidget(&w);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setSortingEnabled(false);
        w.lstH[row.index] = list;
        widget = list;
        break;
    }
    }
    return widget;
}

} // namespace

MainWindow::MainWindow() : QWidget(nullptr, kWindowFlags)
{
    setWindowTitle(QStringLiteral("QOLM"));
    setWindowIcon(applicationIcon());
    // The standard controls are laid out for a small, narrow font (the
    // row captions must fit left of their fields); the soft buttons carry
    // their own.
    QFont small = font();
    small.setFamilies({QStringLiteral("DejaVu Sans Condensed"),
                       QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
                       small.family()});
    small.setPixelSize(11);
    setFont(small);

    statusBar = std::make_unique<StatusBar>();

    auto* languageSwitches = new QButtonGroup(this);
    for (const ControlRow& row : controlTable()) {
        QWidget* widget = CreateControl(*this, row, languageSwitches);
        widget->setObjectName(ControlName(row));
        widget->setGeometry(twipsToPixels(row));
        if (row.kind != ControlKind::SoftButton) // a soft button's state is its stored one
            widget->setEnabled(row.enabled);
        if (!row.visible)
            widget->setVisible(false);
        if (row.backColour != kDefaultColour) {
            QPalette palette = widget->palette();
            palette.setColor(QPalette::Base, ColourOf(row.backColour));
            widget->setPalette(palette);
        }
    }

    for (int i = 0; i < 2; ++i) {
        tmrH[i] = new QTimer(this);
        tmrH[i]->setInterval(kTimerIntervals[i]);
        connect(tmrH[i], &QTimer::timeout, this, [this, i] { onSettleTimer(i); });
    }
    connectControlEvents();
    connect(&watcher, &DirectoryWatcher::changed, this, &MainWindow::onFolderChanged);

    // Design placement; showMain replaces it with the stored one.
    move(twipsToPixels(45), twipsToPixels(330));
    resize(twipsToPixels(kDesignClientWidth), twipsToPixels(kDesignClientHeight));
}

MainWindow::~MainWindow() = default;

// resizing: the status bar follows the window's foot.
void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    statusBar->fitToHost();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // showMain moves and sizes the window to its stored placement before
    // showing it; from the first show on, that size is fixed, so the user
    // cannot resize the window (window managers then offer no maximise).
    if (minimumSize() != maximumSize())
        setFixedSize(size());
    shownOnce = true;
}
