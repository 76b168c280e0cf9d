/*
 * Turns gradients written in QML into painter brushes and watches them for changes. The first test
 * builds one gradient of each kind, converts it and reads the coordinates, stops and spread back
 * from the brush. The second hands a watcher a receiver and the name of its slot, then counts
 * calls as it edits a gradient and a stop and moves the watcher to another gradient. In both, the
 * QML engine is declared first so that it outlives the objects made from it.
 */
#include "Design/RasterShape.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlListReference>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Puts the imports before the body and returns an object the caller owns. A bad body fails the
// test with the QML error but still returns null, since a fatal assertion cannot be used in a
// function that returns a value; callers assert on the result.
std::unique_ptr<QObject> gradientFrom(QQmlEngine &engine, const QByteArray &body)
{
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport QtQuick.Shapes\n" + body, QUrl());
    std::unique_ptr<QObject> object(component.create());
    EXPECT_NE(object, nullptr) << component.errorString().toStdString();
    return object;
}

} // namespace

// Each of Qt Quick Shapes' gradients paints as the painter's gradient of the
// same kind, at the same coordinates, with its stops in order and its spread.
TEST(ShapeGradientBrush, EachKindBecomesThePaintersGradientWithItsStopsAndSpread)
{
    QQmlEngine engine;
    // Written with position 1 before 0, so the stops match the expected list only if they end up
    // sorted by position.
    const QByteArray stops = "GradientStop { position: 1; color: \"#0000FF\" }\n"
                             "GradientStop { position: 0; color: \"#FF0000\" }\n";
    const auto linear = gradientFrom(engine, "LinearGradient { x1: 1; y1: 2; x2: 3; y2: 40; spread: ShapeGradient.ReflectSpread\n"
                                                 + stops + "}");
    const auto radial = gradientFrom(engine, "RadialGradient { centerX: 5; centerY: 6; centerRadius: 7; focalX: 8; focalY: 9; "
                                             "focalRadius: 1\n"
                                                 + stops + "}");
    const auto conical = gradientFrom(engine, "ConicalGradient { centerX: 10; centerY: 11; angle: 45; "
                                              "spread: ShapeGradient.RepeatSpread\n"
                                                  + stops + "}");
    ASSERT_TRUE(linear && radial && conical);

    // The brush is kept in a variable because it owns the gradient that the pointers below refer
    // to.
    const auto linearBrush = shapeGradientBrush(linear.get());
    ASSERT_TRUE(linearBrush && linearBrush->gradient());
    // The type is asserted before the cast, which does no check of its own. The other two kinds
    // follow the same pattern.
    ASSERT_EQ(linearBrush->gradient()->type(), QGradient::LinearGradient);
    const auto *l = static_cast<const QLinearGradient *>(linearBrush->gradient());
    EXPECT_EQ(l->start(), QPointF(1, 2));
    EXPECT_EQ(l->finalStop(), QPointF(3, 40));
    EXPECT_EQ(l->spread(), QGradient::ReflectSpread);
    const QGradientStops expectedStops{{0, QColor(0xFF0000)}, {1, QColor(0x0000FF)}};
    EXPECT_EQ(l->stops(), expectedStops);

    const auto radialBrush = shapeGradientBrush(radial.get());
    ASSERT_TRUE(radialBrush && radialBrush->gradient());
    ASSERT_EQ(radialBrush->gradient()->type(), QGradient::RadialGradient);
    const auto *r = static_cast<const QRadialGradient *>(radialBrush->gradient());
    EXPECT_EQ(r->center(), QPointF(5, 6));
    EXPECT_EQ(r->centerRadius(), 7);
    EXPECT_EQ(r->focalPoint(), QPointF(8, 9));
    EXPECT_EQ(r->focalRadius(), 1);
    // The radial gradient sets no spread, so this is the default carried over.
    EXPECT_EQ(r->spread(), QGradient::PadSpread);
    EXPECT_EQ(r->stops(), expectedStops);

    const auto conicalBrush = shapeGradientBrush(conical.get());
    ASSERT_TRUE(conicalBrush && conicalBrush->gradient());
    ASSERT_EQ(conicalBrush->gradient()->type(), QGradient::ConicalGradient);
    const auto *c = static_cast<const QConicalGradient *>(conicalBrush->gradient());
    EXPECT_EQ(c->center(), QPointF(10, 11));
    EXPECT_EQ(c->angle(), 45);
    EXPECT_EQ(c->spread(), QGradient::RepeatSpread);

    // An object that is no gradient and a null pointer both give no brush, so a caller has to test
    // the result before using it.
    QObject plain;
    EXPECT_FALSE(shapeGradientBrush(&plain));
    EXPECT_FALSE(shapeGradientBrush(nullptr));
}

// A change to the gradient or to one of its stops reaches the watcher; once
// it watches another, the first one's changes no longer do.
class GradientReceiver : public QObject
{
    Q_OBJECT
public:
    // One edit may signal more than once, so the test compares the count before and after instead
    // of expecting a fixed number.
    int calls = 0;
    // This has to be a slot, because the watcher is given it by name, as the text "changed()".
    Q_SLOT void changed() { ++calls; }
};

TEST(GradientWatch, CallsOnEveryChangeOfTheWatchedGradientAndItsStops)
{
    QQmlEngine engine;
    const auto first = gradientFrom(engine, "LinearGradient { y2: 10\nGradientStop { position: 0; color: \"red\" }\n}");
    const auto second = gradientFrom(engine, "LinearGradient { y2: 10 }");
    ASSERT_TRUE(first && second);
    GradientReceiver receiver;
    GradientWatch watch(&receiver, "changed()");
    // True means the watched gradient changed; passing the same one again gives false.
    EXPECT_TRUE(watch.watch(first.get()));
    EXPECT_FALSE(watch.watch(first.get()));

    first->setProperty("y2", 20);
    EXPECT_GE(receiver.calls, 1) << "a coordinate";
    const int afterCoordinate = receiver.calls;
    // The stops are objects of their own, reached through the gradient's list property, so editing
    // one changes no property of the gradient itself.
    QQmlListReference stops(first.get(), "stops");
    ASSERT_EQ(stops.count(), 1);
    stops.at(0)->setProperty("color", QColor(Qt::blue));
    EXPECT_GT(receiver.calls, afterCoordinate) << "a stop's colour";

    const int before = receiver.calls;
    EXPECT_TRUE(watch.watch(second.get()));
    first->setProperty("y2", 30);
    // Exact equality: a connection left on the first gradient would raise the count here.
    EXPECT_EQ(receiver.calls, before);
    second->setProperty("x2", 5);
    EXPECT_GT(receiver.calls, before);
}

#include "RasterShapeTest.moc"
