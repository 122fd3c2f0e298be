// Placeholder: the soft button.
#include "softbutton/tltext.h"

#include <QWidget>

struct tlText::State {
    QWidget* surface = nullptr;
    QString caption;
    QFont font;
};

tlText::tlText(const QString& displayName, QWidget* parentWidget) : d(new State)
{
    d->surface = new QWidget(parentWidget);
    d->caption = displayName;
}
tlText::~tlText()
{
    delete d;
}
QWidget* tlText::hwnd() const
{
    return d->surface;
}
qint32 tlText::FocusDraw() const
{
    return 0;
}
void tlText::setFocusDraw(qint32) {}
quint32 tlText::FocusColor() const
{
    return 0;
}
void tlText::setFocusColor(quint32) {}
QString tlText::SEParameters() const
{
    return {};
}
void tlText::setSEParameters(const QString&) {}
QString tlText::SEFile() const
{
    return {};
}
void tlText::setSEFile(const QString&) {}
qint32 tlText::SEMode() const
{
    return 0;
}
void tlText::setSEMode(qint32) {}
qint32 tlText::DEBorder() const
{
    return 0;
}
void tlText::setDEBorder(qint32) {}
bool tlText::DEMove() const
{
    return false;
}
void tlText::setDEMove(bool) {}
bool tlText::Enabled() const
{
    return d->surface->isEnabled();
}
void tlText::setEnabled(bool v)
{
    d->surface->setEnabled(v);
}
quint32 tlText::BackColor() const
{
    return 0;
}
void tlText::setBackColor(quint32) {}
quint32 tlText::ForeColor() const
{
    return 0;
}
void tlText::setForeColor(quint32) {}
quint32 tlText::MoveColor() const
{
    return 0;
}
void tlText::setMoveColor(quint32) {}
quint32 tlText::DownColor() const
{
    return 0;
}
void tlText::setDownColor(quint32) {}
QFont& tlText::Font()
{
    return d->font;
}
void tlText::setFont(const QFont& v)
{
    d->font = v;
}
QString tlText::Caption() const
{
    return d->caption;
}
void tlText::setCaption(const QString& v)
{
    d->caption = v;
}
qint32 tlText::MousePointer() const
{
    return 0;
}
bool tlText::setMousePointer(qint32)
{
    return true;
}
QPixmap tlText::MouseIcon() const
{
    return {};
}
void tlText::setMouseIcon(const QPixmap&) {}
bool tlText::TrueFalse() const
{
    return false;
}
void tlText::setTrueFalse(bool) {}
bool tlText::StyleForList() const
{
    return false;
}
void tlText::setStyleForList(bool) {}
quint8 tlText::HelpTools() const
{
    return 0;
}
void tlText::setHelpTools(quint8) {}
void tlText::TLMM() {}
void tlText::Initialise() {}
bool tlText::Load(PropertyStore&)
{
    return true;
}
void tlText::Save(PropertyStore&) const {}
