// The treemap's drawing through a recording painter and a measurer that
// gives every UTF-16 unit of a text 5 points: group bands and labels, leaf
// gradients and labels, fitted names cut only between characters, and the
// picture painted into an image at the pixel ratio.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include <QLinearGradient>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Theme/Theme.hpp"
#include "Features/StorageMap/TreemapRenderer.hpp"

namespace velmora::test {

namespace {

// One record serves all four painter methods. Fields a method has no use for keep their defaults,
// and the methods fill it by position, so a change in the order of these fields must be followed
// in each braced list below.
struct Call {
    QString kind;  // fill, stroke, clip, text
    QRectF rect;
    // The corner radius of the rectangle itself for a fill or stroke, but that of the clip for a
    // clipped fill; 0 for text.
    double radius = 0;
    QBrush brush;
    QColor color;
    // The clipping rectangle of a clipped fill. For a stroke its width holds the line width
    // instead.
    QRectF clip;
    int alignment = 0;
    QString text;
    QFont font;
};

class RecordingPainter : public TreemapPainter {
public:
    std::vector<Call> calls;

    void fillRoundedRect(const QRectF& rect, double radius, const QBrush& brush) override {
        // Both the brush and its colour are kept: a plain fill is compared by colour, while a
        // gradient has to be read from the brush.
        calls.push_back({QStringLiteral("fill"), rect, radius, brush, brush.color(), {}, 0, {}, {}});
    }
    void strokeRoundedRect(const QRectF& rect, double radius, const QColor& color, double width) override {
        Call call{QStringLiteral("stroke"), rect, radius, {}, color, {}, 0, {}, {}};
        call.clip = QRectF(0, 0, width, 0);  // the line width, kept where nothing else goes
        calls.push_back(call);
    }
    void fillClipped(const QRectF& rect, const QRectF& clip, double clipRadius,
                     const QColor& color) override {
        calls.push_back({QStringLiteral("clip"), rect, clipRadius, {}, color, clip, 0, {}, {}});
    }
    void drawText(const QRectF& box, int alignment, const QString& text, const QFont& font,
                  const QColor& color) override {
        calls.push_back({QStringLiteral("text"), box, 0, {}, color, {}, alignment, text, font});
    }

    // Copies the text calls in the order they were drawn. The tests index into this: a group draws
    // its size before its name, a leaf its name before its size.
    std::vector<Call> texts() const {
        std::vector<Call> out;
        for (const auto& call : calls) {
            if (call.kind == QStringLiteral("text")) out.push_back(call);
        }
        return out;
    }
};

// 5 points a UTF-16 unit, 20 for a "W".
class FixedMeasurer : public TreemapTextMeasurer {
public:
    // The font is ignored, so the expected widths don't depend on the fonts installed. The loop
    // goes over UTF-16 units, so an emoji stored as a surrogate pair counts as two units, 10
    // points.
    double width(const QString& text, const QFont&) const override {
        double sum = 0;
        for (const QChar c : text) sum += c == QLatin1Char('W') ? 20 : 5;
        return sum;
    }
};

bool near(double a, double b) {
    return std::fabs(a - b) < 1e-3;
}

// The colour's opacity, and whether it is that colour at that opacity.
bool isColor(const QColor& color, const QColor& base, double opacity) {
    // rgb() leaves the alpha out, so the base may have any opacity of its own; the expected
    // opacity is compared separately.
    return color.rgb() == base.rgb() && near(color.alphaF(), opacity);
}

// The bytes go into allocSize, the figure the size labels are made from. Without a category the
// node stands for one that has no dominant kind of file.
DirectoryNode treemapRendererNode(const std::string& name, std::int64_t bytes,
                                  std::optional<Category> category = std::nullopt) {
    DirectoryNode n;
    n.path = "/r/" + name;
    n.name = name;
    n.allocSize = bytes;
    n.dominantCategory = category;
    return n;
}

// A layout of hand-placed tiles over nodes it keeps.
struct Fixture {
    // The tiles hold plain pointers to these nodes. Each node has its own heap allocation, so
    // those pointers stay valid when the vector grows; nodes stored by value would move and leave
    // earlier tiles dangling.
    std::vector<std::unique_ptr<DirectoryNode>> nodes;
    TreemapLayoutResult layout;

    // Takes the node over first and then points the tile at the stored copy, so the fixture has to
    // outlive any painting of its layout. A kind other than group lands among the leaves.
    void add(TreemapTile::Kind kind, DirectoryNode n, TreemapRect rect) {
        nodes.push_back(std::make_unique<DirectoryNode>(std::move(n)));
        auto& list = kind == TreemapTile::Kind::group ? layout.groups : layout.leaves;
        list.push_back({nodes.back().get(), rect, kind, nullptr});
    }

    // The recorded calls hold rectangles, brushes, texts and fonts by value and no pointer to a
    // node, so the painter can be used after the fixture is gone. paintOne relies on this.
    RecordingPainter paint() const {
        RecordingPainter painter;
        TreemapRenderer::paint(layout, painter, FixedMeasurer());
        return painter;
    }
};

RecordingPainter paintOne(TreemapTile::Kind kind, DirectoryNode n, TreemapRect rect) {
    Fixture fixture;
    fixture.add(kind, std::move(n), rect);
    return fixture.paint();
}

// Keeps the drawing order, so comparing with an expected list checks the order of the labels as
// well as their words.
QStringList textsOf(const RecordingPainter& painter) {
    QStringList out;
    for (const auto& call : painter.texts()) out << call.text;
    return out;
}

}  // namespace

// Qt Test runs the private slots as separate test functions. Because the Q_OBJECT class is defined
// in a .cpp, the generated .moc has to be included after it, at the end.
class TreemapRendererTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The widths come in pairs around two limits: at 30 there is no label and at 30.5 the name
    // appears; at 95 there is still just the name and at 95.5 the size joins it. The limits
    // themselves belong to the narrower form.
    void groupsShowTheirLabelsAsTheWidthAllows() {
        // 1000 bytes read "1.00 KB": 7 units, S = 35.
        const struct {
            double width;
            QStringList texts;
            double nameBox;
        } cases[] = {
            {30, {}, 0},
            {30.5, {QStringLiteral("abc")}, 18.5},
            {95, {QStringLiteral("abc")}, 83},
            {95.5, {QStringLiteral("1.00 KB"), QStringLiteral("abc")}, 95.5 - 12 - 35 - 6},
        };
        for (const auto& c : cases) {
            const auto painter =
                paintOne(TreemapTile::Kind::group, treemapRendererNode("abc", 1000, Category::media),
                         {10, 20, c.width, 60});
            QCOMPARE(textsOf(painter), c.texts);
            const auto texts = painter.texts();
            // The 30-point group has no text, and back() on an empty vector would be undefined.
            if (texts.empty()) continue;
            // The name is drawn last, so back() finds it with or without a size before it.
            const Call& name = texts.back();
            // Alone, the name gets the width less 6 points at both sides: 30.5 - 12 = 18.5. Beside
            // the size it also gives up the size's 35 points and a gap of 6, which leaves 42.5 of
            // 95.5.
            QCOMPARE(name.rect.width(), c.nameBox);
            // The tile's left edge at 10 plus the inset of 6.
            QCOMPARE(name.rect.x(), 16.0);
            // The tile starts at 20 and the band is 18 high, so the middle is 20 + 9.
            QCOMPARE(name.rect.center().y(), 29.0);  // the middle of the band
            QCOMPARE(name.color, QColor(255, 255, 255));
            if (texts.size() == 2) {
                const Call& size = texts.front();
                // The size ends 6 points inside the right edge, at 99.5 for the 95.5-point tile.
                // QRectF's right() is exactly x plus width, without the one-off of the integer
                // QRect.
                QCOMPARE(size.rect.right(), 10 + c.width - 6);
                QCOMPARE(size.rect.width(), 35.0);
                // Tests the one flag, since the alignment may carry a vertical flag too.
                QVERIFY(size.alignment & Qt::AlignRight);
                QVERIFY(isColor(size.color, Qt::white, 0.75));
            }
        }
    }

    void aGroupIsATintedBodyWithAClippedBandAndAnOutline() {
        const QColor media = Theme::color(Category::media);
        // The second height is less than the band's 18 points, so there the band has to shrink to
        // the tile: min(12, 18) = 12.
        for (const double height : {60.0, 12.0}) {
            const auto painter = paintOne(TreemapTile::Kind::group,
                                          treemapRendererNode("g", 10, Category::media), {0, 0, 20, height});
            // A width of 20 is too narrow for a label, so the body, the band and the outline are
            // all there is, in this order from bottom to top.
            QCOMPARE(painter.calls.size(), 3u);
            const Call& body = painter.calls[0];
            QCOMPARE(body.kind, QStringLiteral("fill"));
            QCOMPARE(body.radius, 4.0);
            QVERIFY(isColor(body.color, media, 0.08));
            const Call& band = painter.calls[1];
            QCOMPARE(band.kind, QStringLiteral("clip"));
            QCOMPARE(band.rect, QRectF(0, 0, 20, std::min(height, 18.0)));
            // The band is clipped to the whole tile rather than to itself, so its corners follow
            // the tile's rounding and its lower edge stays straight while the tile is taller than
            // the band.
            QCOMPARE(band.clip, QRectF(0, 0, 20, height));
            QVERIFY(isColor(band.color, media, 0.22));
            const Call& outline = painter.calls[2];
            QCOMPARE(outline.kind, QStringLiteral("stroke"));
            QVERIFY(isColor(outline.color, Qt::white, 0.07));
        }
    }

    // A side of 0.9 is enough to drop the leaf altogether, outline included, whatever the other
    // side measures. The null rectangle is dropped in the same way.
    void leavesArePaintedOnlyWithAPixelAndLabelledOnlyWithRoom() {
        QVERIFY(
            paintOne(TreemapTile::Kind::leaf, treemapRendererNode("a", 10), {0, 0, 0.9, 50}).calls.empty());
        QVERIFY(
            paintOne(TreemapTile::Kind::leaf, treemapRendererNode("a", 10), {0, 0, 50, 0.9}).calls.empty());
        QVERIFY(paintOne(TreemapTile::Kind::leaf, treemapRendererNode("a", 10), TreemapTile::nullRect())
                    .calls.empty());

        // Exactly one point by one is the smallest leaf that is painted. Its radius is 0.5, half
        // its side, and it gets a fill and an outline but no text.
        const auto square =
            paintOne(TreemapTile::Kind::leaf, treemapRendererNode("a", 10, Category::apps), {2, 3, 1, 1});
        QCOMPARE(square.calls.size(), 2u);
        QCOMPARE(square.calls[0].kind, QStringLiteral("fill"));
        QCOMPARE(square.calls[0].radius, 0.5);
        QCOMPARE(square.calls[1].kind, QStringLiteral("stroke"));
        QVERIFY(isColor(square.calls[1].color, Qt::black, 0.35));

        // Both sides have to exceed their limit: 64 is too narrow even at a height of 80, and 30
        // too low even at a width of 120. Half a point more on both brings the labels.
        const struct {
            double width;
            double height;
            bool labels;
        } sizes[] = {{64, 80, false}, {120, 30, false}, {64.5, 30.5, true}};
        for (const auto& s : sizes) {
            const auto painter =
                paintOne(TreemapTile::Kind::leaf, treemapRendererNode("ab", 10), {0, 0, s.width, s.height});
            QCOMPARE(painter.texts().size(), s.labels ? 2u : 0u);
        }
        // The name's box starts 5 points in and 4 down from the tile's corner at (100, 200), and
        // the size's box 13 points below that, at 217.
        const auto labelled =
            paintOne(TreemapTile::Kind::leaf, treemapRendererNode("ab", 10), {100, 200, 64.5, 30.5}).texts();
        QCOMPARE(labelled[0].text, QStringLiteral("ab"));
        QCOMPARE(labelled[0].rect.topLeft(), QPointF(105, 204));
        QCOMPARE(labelled[1].text, QStringLiteral("10 B"));
        QCOMPARE(labelled[1].rect.topLeft(), QPointF(105, 217));
        QVERIFY(isColor(labelled[1].color, Qt::white, 0.8));
    }

    void aLeafFillsWithAGradientTowardsItsLowerRight() {
        const QColor docs = Theme::color(Category::documents);
        const auto painter = paintOne(TreemapTile::Kind::leaf,
                                      treemapRendererNode("a", 10, Category::documents), {10, 20, 100, 50});
        // The gradient pointer taken from this brush belongs to the brush, so the painter is kept
        // in a variable for as long as the pointer is read.
        const QBrush& brush = painter.calls[0].brush;
        // QCOMPARE leaves the test function on failure, so the cast below is reached only when the
        // brush really holds a linear gradient.
        QCOMPARE(brush.style(), Qt::LinearGradientPattern);
        const auto* gradient = static_cast<const QLinearGradient*>(brush.gradient());
        // For this 100 by 50 leaf the line runs from 33 points along the top edge to 67 along the
        // bottom one. Its midpoint (60, 45) is the centre of the leaf.
        QCOMPARE(gradient->start(), QPointF(10 + 33, 20));
        QCOMPARE(gradient->finalStop(), QPointF(10 + 67, 70));
        const auto stops = gradient->stops();
        QCOMPARE(stops.size(), 2);
        // Both stops have the category's colour; only the opacity falls, from 0.95 to 0.62.
        QVERIFY(isColor(stops[0].second, docs, 0.95));
        QVERIFY(isColor(stops[1].second, docs, 0.62));
        // A node without a category takes the neutral grey.
        const auto plain = paintOne(TreemapTile::Kind::leaf, treemapRendererNode("a", 10), {0, 0, 10, 10});
        const auto* grey = static_cast<const QLinearGradient*>(plain.calls[0].brush.gradient());
        QCOMPARE(grey->stops()[0].second.rgb(), Theme::color(std::nullopt).rgb());
    }

    void namesThatDoNotFitAreCutOrLeftOut() {
        // The leaf's labels get 64.5 - 10 = 54.5 points: 10 units.
        const struct {
            const char* name;
            QStringList texts;
        } cases[] = {
            {"abcdefghij", {QStringLiteral("abcdefghij"), QStringLiteral("10 B")}},
            {"abcdefghijk", {QStringLiteral("abcdefghi\u2026"), QStringLiteral("10 B")}},
        };
        // Ten letters take 50 points and fit. Eleven would take 55, so nine remain and the
        // ellipsis fills the tenth unit.
        for (const auto& c : cases) {
            QCOMPARE(
                textsOf(paintOne(TreemapTile::Kind::leaf, treemapRendererNode(c.name, 10), {0, 0, 64.5, 40})),
                c.texts);
        }
        const FixedMeasurer measure;
        const QFont font;
        // Two characters and the ellipsis would fit 15 points, but fewer than three are never shown.
        QCOMPARE(TreemapRenderer::fittedLabel(QStringLiteral("abcdef"), font, 15, measure), QString());
        // Three letters and the ellipsis take exactly 20 points: a text as wide as the space still
        // fits.
        QCOMPARE(TreemapRenderer::fittedLabel(QStringLiteral("abcdef"), font, 20, measure),
                 QStringLiteral("abc\u2026"));
        // A name of one character that does not fit has no shorter form.
        QCOMPARE(TreemapRenderer::fittedLabel(QStringLiteral("W"), font, 19, measure), QString());
        QCOMPARE(TreemapRenderer::fittedLabel(QStringLiteral("W"), font, 20, measure), QStringLiteral("W"));
        // "WW…" would fit the leaf's 54.5 points, "WWW…" would not: no name, but the size.
        QCOMPARE(
            textsOf(paintOne(TreemapTile::Kind::leaf, treemapRendererNode("WWWWW", 10), {0, 0, 64.5, 40})),
            QStringList{QStringLiteral("10 B")});
    }

    void namesAreCutOnlyBetweenUserPerceivedCharacters() {
        const FixedMeasurer measure;
        const QFont font;
        const QString family =
            QStringLiteral("\U0001F469\u200D\U0001F469\u200D\U0001F467");  // 8 units, one character
        const QString accented = QStringLiteral("e\u0301");                // 2 units, one character
        const struct {
            QString text;
            // Offsets in UTF-16 units, ascending, so an offset's index plus one is the number of
            // characters kept.
            std::vector<qsizetype> ends;  // where a character ends
        } cases[] = {
            {accented.repeated(6), {2, 4, 6, 8, 10, 12}},
            {family.repeated(5), {8, 16, 24, 32, 40}},
            {QStringLiteral("\U0001F389") + accented + QStringLiteral("abc") + family, {2, 4, 5, 6, 7, 15}},
        };
        for (const auto& c : cases) {
            // Steps of half a unit try both exact fits and widths in between. The loop starts at
            // no room at all and ends one unit beyond the full text, so the uncut name is reached
            // as well.
            for (double width = 0; width <= 5.0 * static_cast<double>(c.text.size()) + 5; width += 2.5) {
                const QString fitted = TreemapRenderer::fittedLabel(c.text, font, width, measure);
                if (fitted.isEmpty() || fitted == c.text) continue;
                QVERIFY(fitted.endsWith(QChar(0x2026)));
                // The ellipsis is a single unit. At 35 points the accented text keeps 6 units,
                // three characters, plus the ellipsis.
                const qsizetype kept = fitted.size() - 1;
                QVERIFY2(std::find(c.ends.begin(), c.ends.end(), kept) != c.ends.end(), qPrintable(fitted));
                QCOMPARE(fitted.left(kept), c.text.left(kept));
                // The index counts from 0, so 2 means the third character.
                QVERIFY(std::find(c.ends.begin(), c.ends.end(), kept) - c.ends.begin() >=
                        2);  // 3 or more kept
                QVERIFY(measure.width(fitted, font) <= width);
            }
        }
    }

    void groupsArePaintedBeforeLeavesAndTheRemainderByItsName() {
        // The leaf is added first on purpose: the group's body must still be the first call, so
        // the order comes from the renderer and not from the order of adding.
        Fixture fixture;
        auto rest = treemapRendererNode("Other", 10, Category::media);
        rest.isAggregateRemainder = true;
        rest.remainderCount = 3;
        fixture.add(TreemapTile::Kind::leaf, rest, {0, 0, 200, 40});
        fixture.add(TreemapTile::Kind::group, treemapRendererNode("g", 10), {0, 50, 200, 60});
        const auto painter = fixture.paint();
        QCOMPARE(painter.calls.front().kind, QStringLiteral("fill"));
        QCOMPARE(painter.calls.front().rect, QRectF(0, 50, 200, 60));
        // The label is built from the remainder's count of 3; the node's own name, "Other", is not
        // what is shown.
        QVERIFY(textsOf(painter).contains(QStringLiteral("3 smaller items")));
    }

    void theImageIsTheLayoutAtThePixelRatio() {
        Fixture fixture;
        fixture.layout.size = {100.5, 40};
        fixture.add(TreemapTile::Kind::leaf, treemapRendererNode("a", 10, Category::apps), {4, 4, 92, 32});
        const QImage one = TreemapRenderer::render(fixture.layout, 1);
        // A fractional width is rounded up, 100.5 to 101, so the last half point is not cut off.
        QCOMPARE(one.size(), QSize(101, 40));
        QCOMPARE(one.pixelColor(0, 0).alpha(), 0);  // the margin stays transparent
        QVERIFY(one.pixelColor(50, 20).alpha() > 0);
        const QImage two = TreemapRenderer::render(fixture.layout, 2);
        // The ratio is applied before the rounding: 100.5 times 2 is exactly 201, where rounding
        // first would give 202.
        QCOMPARE(two.size(), QSize(201, 80));
        QCOMPARE(two.devicePixelRatio(), 2.0);
        fixture.layout.size = {0.4, 40};
        // A width of 0.4 gives a null image, although rounding up alone would make it one pixel.
        // The huge width below is refused the same way, so callers have to be ready for a null
        // image.
        QVERIFY(TreemapRenderer::render(fixture.layout, 1).isNull());
        fixture.layout.size = {1e9, 40};
        QVERIFY(TreemapRenderer::render(fixture.layout, 1).isNull());
    }
};

}  // namespace velmora::test

// The macro stands outside the namespace, so the class needs its full name.
VELMORA_APP_TEST("TreemapRenderer", velmora::test::TreemapRendererTests)

#include "TreemapRendererTests.moc"
