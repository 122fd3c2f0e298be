// Construction of the main window's controls (first cut: no layout yet).
#include "window/frmhlavni.h"

#include "softbutton/tltext.h"
#include "statusbar/clssbb.h"
#include "window/run_indicator.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

frmhlavni::frmhlavni()
{
    // The resize handler uses this object without a null check, so it must exist before the first
    // resize event.
    sbb = std::make_unique<clssbb>();
    // The window is the Qt parent of the controls and timers and deletes them; the raw pointers
    // need no delete.
    shH = new RunIndicator(this);
    for (auto& label : lblH)
        label = new QLabel(this);
    for (auto& box : txtH)
        box = new QLineEdit(this);
    for (int i = 0; i < int(tlH.size()); ++i)
        tlH[i] = new tlText(QStringLiteral("tlH"), this);
    tlKonec = new tlText(QStringLiteral("tlKonec"), this);
    ckH = new QCheckBox(this);
    ckH->setTristate(true);
    ckH->setCheckState(Qt::PartiallyChecked);
    for (auto& option : optH)
        option = new QRadioButton(this);
    optH[0]->setChecked(true);
    for (auto& list : lstH)
        list = new QListWidget(this);
    const int intervals[] = {750, 500};
    for (int i = 0; i < 2; ++i) {
        tmrH[i] = new QTimer(this);
        tmrH[i]->setInterval(intervals[i]);
        // Capturing i by value ties each timer to its index: once started, timer 0 reports every
        // 750 ms and timer 1 every 500 ms.
        connect(tmrH[i], &QTimer::timeout, this, [this, i] { tmrH_Timer(i); });
    }
    // Connected last, so that the initial check states set above run no handlers.
    ConnectControlEvents();
}

// Defined here because deleting the unique_ptr's clssbb needs the complete type.
frmhlavni::~frmhlavni() = default;

void frmhlavni::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sbb->sbbResize();
}

void frmhlavni::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    bShownOnce = true;
}
