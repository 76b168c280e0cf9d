/*
 * Checks that KeyDownHandler shows the key presses of its own window to a closure before the
 * focused item gets them, and that the closure's answer decides whether the key travels on. The
 * fixture builds two real windows from QML text and installs a closure that records each key and
 * answers with a flag the tests can flip. Keys are typed with QTest into whichever window is
 * active, and the result is read from two sides: the recorded keys and the text that reached the
 * field. The tests then replace the closure, move the handler between windows, hide it and open a
 * popup over it.
 */
#include "Shortcuts/KeyDownHandler.h"
#include "Shell/QmlModulePlugins.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Two windows of the application; the first holds the handler and a
// focused text field, the second a focused text field of its own.
class KeyDownHandlerTest : public ::testing::Test
{
protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests can use both windows and
    // the handler without checking them again.
    void SetUp() override
    {
        QQmlComponent component(&engine);
        // The alias named handler is what lets the C++ side fetch the item below through the
        // window's property.
        component.setData(R"(
            import QtQuick
            import QtQuick.Window
            import Velmora.Shortcuts
            Window {
                width: 200; height: 100; visible: true
                property alias field: field
                property alias handler: handler
                TextInput { id: field; objectName: "field"; width: 200; height: 30; focus: true }
                KeyDownHandler { id: handler }
            })",
                          QUrl());
        // create() hands over ownership. The cast gives null if the QML failed to load or its root
        // is no window, and the next line then prints the QML errors.
        main.reset(qobject_cast<QQuickWindow *>(component.create()));
        ASSERT_NE(main, nullptr) << qPrintable(component.errorString());
        QQmlComponent otherComponent(&engine);
        otherComponent.setData(R"(
            import QtQuick
            import QtQuick.Window
            Window {
                width: 200; height: 100; visible: true
                TextInput { objectName: "field"; width: 200; height: 30; focus: true }
            })",
                               QUrl());
        other.reset(qobject_cast<QQuickWindow *>(otherComponent.create()));
        ASSERT_NE(other, nullptr) << qPrintable(otherComponent.errorString());
        // A window has to be on screen before it can be activated, and type() depends on
        // activation.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(other.get()));
        // A borrowed pointer: the item belongs to the main window and lives as long as that does.
        handler = main->property("handler").value<KeyDownHandler *>();
        ASSERT_NE(handler, nullptr);
        // The flag is read through this at each key, so a test can change the answer halfway
        // without installing a new closure.
        handler->setHandler([this](QKeyEvent *e) {
            offered << e->key();
            return swallow;
        });
    }

    // Types into a window the way the user does: it is the active one.
    void type(QQuickWindow *w, Qt::Key key)
    {
        // The ASSERT below returns from this helper only, not from the calling test. If activation
        // fails no key is sent, but the test goes on with a failure recorded.
        if (QGuiApplication::focusWindow() != w) {
            w->requestActivate();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        }
        // Sends a press and a release. The handler should report only the press, so one call adds
        // at most one entry to the recorded keys.
        QTest::keyClick(w, key);
    }

    // Looks the field up by objectName because the second window has no alias for it. The same
    // call therefore works for both windows.
    QString text(QQuickWindow *w) { return w->findChild<QQuickItem *>(QStringLiteral("field"))->property("text").toString(); }

    // Declared before the windows so that it is destroyed after them, since their QML objects need
    // a living engine.
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> main;
    std::unique_ptr<QQuickWindow> other;
    KeyDownHandler *handler = nullptr;
    QList<int> offered;
    bool swallow = false;
};

} // namespace

TEST_F(KeyDownHandlerTest, OffersOnlyItsWindowsKeyPresses)
{
    type(main.get(), Qt::Key_A);
    EXPECT_EQ(offered, QList<int>{Qt::Key_A});
    // An unshifted Key_A arrives as a lower-case letter.
    EXPECT_EQ(text(main.get()), QStringLiteral("a")) << "answered false: the key goes on to the focused field";

    swallow = true;
    type(main.get(), Qt::Key_B);
    EXPECT_EQ(text(main.get()), QStringLiteral("a")) << "answered true: the key is swallowed";

    // This switches the active window first. The flag is still true here, so a handler that
    // wrongly saw this key would also keep the c out of the field.
    type(other.get(), Qt::Key_C);
    EXPECT_EQ(text(other.get()), QStringLiteral("c")) << "another window's key is not offered and arrives as usual";

    // A press of Shift alone, its release, and then a release of D that had no press before it.
    QTest::keyPress(main.get(), Qt::Key_Shift);
    QTest::keyRelease(main.get(), Qt::Key_Shift);
    QTest::keyRelease(main.get(), Qt::Key_D);
    // The list also lacks Key_C, which was typed into the other window.
    EXPECT_EQ(offered, (QList<int>{Qt::Key_A, Qt::Key_B})) << "no releases and no modifier-only presses";
}

TEST_F(KeyDownHandlerTest, LatestClosureAndOneMonitorAfterLeavingTheWindow)
{
    QList<int> second;
    // Takes the place of the fixture's closure rather than joining it, and swallows every key it
    // is offered.
    handler->setHandler([&](QKeyEvent *e) {
        second << e->key();
        return true;
    });
    type(main.get(), Qt::Key_A);
    EXPECT_TRUE(offered.isEmpty()) << "the replaced closure is not called";
    EXPECT_EQ(second, QList<int>{Qt::Key_A});

    // Kept so that the handler can go back to the same place. Clearing the visual parent takes the
    // item out of the window but does not delete it, as QObject ownership is separate.
    QQuickItem *parent = handler->parentItem();
    handler->setParentItem(nullptr);
    EXPECT_FALSE(handler->monitor().isInstalled());
    // Nothing intercepts this key, so the b lands in the main field. The last check of this test
    // counts on it.
    type(main.get(), Qt::Key_B);
    EXPECT_EQ(second.size(), 1) << "out of its window it sees nothing";
    handler->setParentItem(parent);
    EXPECT_TRUE(handler->monitor().isInstalled());
    type(main.get(), Qt::Key_C);
    // A second monitor left over from the first stay in the window would have recorded Key_C
    // twice.
    EXPECT_EQ(second, (QList<int>{Qt::Key_A, Qt::Key_C})) << "exactly one monitor: offered once";

    // Moved straight into the other window, it answers for that one only.
    handler->setParentItem(other->contentItem());
    type(main.get(), Qt::Key_D);
    type(other.get(), Qt::Key_E);
    EXPECT_EQ(second, (QList<int>{Qt::Key_A, Qt::Key_C, Qt::Key_E}));
    // B was typed while the handler had no window and D after it had moved to the other one. A and
    // C were swallowed in between, which leaves "bd".
    EXPECT_EQ(text(main.get()), QStringLiteral("bd")) << "keys not swallowed reach the field";
}

TEST_F(KeyDownHandlerTest, ScriptHandlerFromQml)
{
    QQmlComponent component(&engine);
    // The script function plays the part of the C++ closure: its boolean result decides whether
    // the key is swallowed, here only for X.
    component.setData(R"(
        import QtQuick
        import Velmora.Shortcuts
        KeyDownHandler {
            property var seen: []
            keyDown: function(event) { seen.push(event.text); return event.key === Qt.Key_X }
        })",
                      QUrl());
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem *>(component.create()));
    ASSERT_NE(item, nullptr) << qPrintable(component.errorString());
    // Takes the fixture's handler out of the window, so the QML one is the only handler there.
    handler->setParentItem(nullptr);
    // The item was created without a window and can hear keys only once it joins one.
    item->setParentItem(main->contentItem());
    type(main.get(), Qt::Key_X);
    type(main.get(), Qt::Key_Y);
    // Both keys were offered, including the one that was swallowed.
    EXPECT_EQ(item->property("seen").toStringList(), QStringList({QStringLiteral("x"), QStringLiteral("y")}));
    EXPECT_EQ(text(main.get()), QStringLiteral("y")) << "x was swallowed, y went on";
}

TEST_F(KeyDownHandlerTest, NotOfferedWhileHiddenOrWhileAPopupHasTheKeyboard)
{
    handler->setVisible(false);
    type(main.get(), Qt::Key_A);
    EXPECT_TRUE(offered.isEmpty()) << "a hidden screen hears nothing";
    // Only the handler is hidden, not its window, so the field still takes the key.
    EXPECT_EQ(text(main.get()), QStringLiteral("a"));
    handler->setVisible(true);

    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Controls
        Popup {
            focus: true
            width: 120; height: 40
            property alias field: popupField
            TextInput { id: popupField; width: 100; height: 20; focus: true }
        })",
                      QUrl());
    // The popup needs an item inside the window to open over. It is passed as an initial property
    // so that it is set before creation completes.
    std::unique_ptr<QObject> popup(component.createWithInitialProperties({{QStringLiteral("parent"), QVariant::fromValue(main->contentItem())}}));
    ASSERT_NE(popup, nullptr) << qPrintable(component.errorString());
    QMetaObject::invokeMethod(popup.get(), "open");
    // opened turns true only after the enter transition has finished, so this has to be waited
    // for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, 10'000));
    auto *popupField = popup->property("field").value<QQuickItem *>();
    // Active focus may follow a little later. Typing before it arrives would test the main field
    // instead of the popup.
    ASSERT_TRUE(QTest::qWaitFor([&] { return popupField->hasActiveFocus(); }, 10'000));
    type(main.get(), Qt::Key_B);
    EXPECT_TRUE(offered.isEmpty()) << "the popup's keys are its own";
    EXPECT_EQ(popupField->property("text").toString(), QStringLiteral("b"));

    QMetaObject::invokeMethod(popup.get(), "close");
    // visible stays true during the exit transition, so this waits until the popup has really
    // closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->property("visible").toBool(); }, 10'000));
    type(main.get(), Qt::Key_C);
    // Neither A, typed while hidden, nor B, typed into the popup, is in the list.
    EXPECT_EQ(offered, QList<int>{Qt::Key_C}) << "offered again once the popup has gone";
}
