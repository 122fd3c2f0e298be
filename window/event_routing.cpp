// Control events routed to the window's handlers by control index.
#include "softbutton/tltext.h"
#include "window/frmhlavni.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

void frmhlavni::ConnectControlEvents()
{
    for (int i = 0; i < int(tlH.size()); ++i) {
        connect(tlH[i], &tlText::Click, this, [this, i] { tlH_Click(i); });
        connect(tlH[i], &tlText::MouseMoveEnabled, this,
                [this, i](bool mme) { tlH_MouseMoveEnabled(i, mme); });
    }
    connect(tlKonec, &tlText::Click, this, &frmhlavni::tlKonec_Click);
    for (int i = 0; i < int(txtH.size()); ++i) {
        connect(txtH[i], &QLineEdit::textChanged, this, [this, i] { txtH_Change(i); });
        txtH[i]->installEventFilter(this);
    }
    for (int i = 0; i < int(lstH.size()); ++i) {
        connect(lstH[i], &QListWidget::itemSelectionChanged, this, [this, i] { lstH_Click(i); });
        lstH[i]->installEventFilter(this);
    }
    connect(ckH, &QCheckBox::stateChanged, this, [this] { ckH_Click(); });
    for (int i = 0; i < int(optH.size()); ++i) {
        connect(optH[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optH_Click(i);
        });
    }
}

bool frmhlavni::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int keyCode = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? 13
                            : key->key() == Qt::Key_Delete                              ? 46
                                                           : key->key();
        for (int i = 0; i < int(txtH.size()); ++i) {
            if (watched == txtH[i])
                txtH_KeyDown(i, keyCode, int(key->modifiers()));
        }
        for (int i = 0; i < int(lstH.size()); ++i) {
            if (watched == lstH[i])
                lstH_KeyDown(i, keyCode, int(key->modifiers()));
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmhlavni::tlH_Click(int Index)
{
    if (Index == 9)
        StartStop();
}
void frmhlavni::txtH_Change(int) {}
void frmhlavni::txtH_KeyDown(int, int, int) {}
void frmhlavni::lstH_Click(int) {}
void frmhlavni::lstH_KeyDown(int, int, int) {}
