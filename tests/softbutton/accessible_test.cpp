// What assistive technology sees of a soft button, through QAccessible.
#include "soft_button_host.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QUrl>

namespace
{

// Takes the addresses a link hands to the desktop, so no browser starts.
class AddressCatcher : public QObject
{
    Q_OBJECT
public:
    // The handler is called by slot name, so open must stay a slot with a QUrl parameter in a
    // Q_OBJECT class. It applies to the whole process, and the destructor has to remove it, or a
    // later address would go to a dead object.
    AddressCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open"); }
    ~AddressCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

// Qt keeps the interface in its cache and owns it, so callers do not delete it. It lives no longer
// than the surface.
QAccessibleInterface* Accessible(test_host::Host& host)
{
    return QAccessible::queryAccessibleInterface(host.surface());
}

} // namespace

// Modes 1 and 2 open an address and count as links, while modes 0 and 3 stay buttons. The "&"
// marks the access key and is left out of the name.
TEST(SoftButtonAccessible, RoleFollowsTheShellModeAndNameTheCaption)
{
    const struct {
        const char* name;
        qint32 mode;
        QString caption;
        QAccessible::Role role;
        QString accessibleName;
    } cases[] = {
        {"host's button", 0, QStringLiteral("STOP"), QAccessible::Button, QStringLiteral("STOP")},
        {"access key", 0, QStringLiteral("&Close"), QAccessible::Button, QStringLiteral("Close")},
        {"web link", 1, QStringLiteral("www"), QAccessible::Link, QStringLiteral("www")},
        {"mail link", 2, QStringLiteral("E-mail"), QAccessible::Link, QStringLiteral("E-mail")},
        {"run file", 3, QStringLiteral("Run"), QAccessible::Button, QStringLiteral("Run")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_host::Host host;
        host.button->setShellMode(c.mode);
        host.button->setCaption(c.caption);
        QAccessibleInterface* accessible = Accessible(host);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), c.role);
        EXPECT_EQ(accessible->text(QAccessible::Name), c.accessibleName);
    }
    // A name the host gives wins over the caption.
    test_host::Host host(QStringLiteral("..."));
    host.surface()->setAccessibleName(QStringLiteral("Choose the source folder."));
    EXPECT_EQ(Accessible(host)->text(QAccessible::Name),
              QStringLiteral("Choose the source folder."));
}

TEST(SoftButtonAccessible, StatesShowDisabledFocusedAndPressed)
{
    test_host::Host host;
    QAccessibleInterface* accessible = Accessible(host);
    ASSERT_NE(accessible, nullptr);
    EXPECT_FALSE(accessible->state().disabled);
    EXPECT_FALSE(accessible->state().focused);
    EXPECT_FALSE(accessible->state().pressed);

    // A widget counts as focused only while its window is the active one, so the activation has to
    // be waited for before the focus is read.
    QApplication::setActiveWindow(&host.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window));
    host.surface()->setFocus();
    EXPECT_TRUE(accessible->state().focused);
    QTest::keyPress(host.surface(), Qt::Key_Space);
    EXPECT_TRUE(accessible->state().pressed) << "held down";
    QTest::keyRelease(host.surface(), Qt::Key_Space);
    EXPECT_FALSE(accessible->state().pressed);

    host.button->setEnabled(false);
    EXPECT_TRUE(accessible->state().disabled);
    host.button->setEnabled(true);
    // The button itself is enabled again here, so the disabled state can only come from its
    // window.
    host.window.setEnabled(false);
    EXPECT_TRUE(accessible->state().disabled) << "a disabled host disables the button";
}

TEST(SoftButtonAccessible, PressActionActsAsAClick)
{
    test_host::Host host;
    QAccessibleInterface* accessible = Accessible(host);
    ASSERT_NE(accessible, nullptr);
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

    actions->doAction(QAccessibleActionInterface::pressAction());
    // The Click may come after doAction has returned, so it is waited for. The count below then
    // rules out a second one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.events().contains("Click"); }, 20000));
    EXPECT_EQ(host.events().count(QStringLiteral("Click")), 1);

    // Disabled: the press does nothing.
    host.log.clear();
    host.button->setEnabled(false);
    actions->doAction(QAccessibleActionInterface::pressAction());
    // Gives a Click that was only posted the chance to arrive, since checking at once would pass
    // without proving anything.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(host.events().contains("Click"));

    // A link opens its address and raises no Click.
    AddressCatcher catcher;
    host.button->setEnabled(true);
    host.button->setShellMode(1);
    host.button->setShellFile(QStringLiteral("www.example.org"));
    host.log.clear();
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !catcher.opened.isEmpty(); }, 20000));
    EXPECT_EQ(catcher.opened.value(0).toString(), QStringLiteral("http://www.example.org"));
    EXPECT_FALSE(host.events().contains("Click"));
}

// A Click handler that releases the button it came from does not crash the
// press action.
TEST(SoftButtonAccessible, PressOfAButtonReleasedByItsClickIsSafe)
{
    QWidget window;
    // Held by a raw pointer because the handler deletes the button in the middle of its own
    // signal.
    auto* button = new SoftButton(QStringLiteral("tlGone"), &window);
    button->initialise();
    bool clicked = false;
    QObject::connect(button, &SoftButton::clicked, [&] {
        // The flag is set before the delete, and nothing in the handler touches the button after
        // it.
        clicked = true;
        delete button;
    });
    window.show();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button->widget());
    ASSERT_NE(accessible, nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicked; }, 20000));
    QCoreApplication::processEvents();
    // processEvents leaves deferred deletions alone when no event loop is running, so they are
    // carried out here, while the window still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

#include "accessible_test.moc"
