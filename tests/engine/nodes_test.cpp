/*
 * Checks the node tree and the nodes that draw: child order and ownership, transforms, bounding
 * boxes, sprite sizes, digit labels, bars and removal during exit. The tests build a few nodes,
 * change properties step by step and compare what they read back with values worked out by hand.
 * Drawing is checked with small Renderer classes that record what they are handed. Many of the
 * expected numbers rest on the picture a.png being 100 by 50.
 */
#include <gtest/gtest.h>

#include "engine/number_label.h"
#include "engine/progress_bar.h"
#include "support/case_name.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

using NodesTest = testing_support::EngineTest;

std::vector<int> tagsOf(const Node& n) {
    std::vector<int> tags;
    for (const auto& c : n.children())
        tags.push_back(c->tag());
    return tags;
}

TEST_F(NodesTest, ZOrderKeepsInsertionOrderAmongEquals) {
    auto parent = Node::create();
    // The arguments after the child are its z order and its tag. Z order 0 holds tags 2 and 5, 1
    // holds tag 4, and 2 holds tags 1 and 3, each group in the order added.
    parent->addChild(Node::create(), 2, 1);
    parent->addChild(Node::create(), 0, 2);
    parent->addChild(Node::create(), 2, 3);
    parent->addChild(Node::create(), 1, 4);
    parent->addChild(Node::create(), 0, 5);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 5, 4, 1, 3}));
    // A changed z order counts as a new arrival: tag 2 comes after 1 and 3, which had z order 2
    // before it.
    parent->childByTag(2)->setZOrder(2);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{5, 4, 1, 3, 2}));
    EXPECT_EQ(parent->childByTag(9), nullptr);
}

TEST_F(NodesTest, ChildrenAreOwnedAndRemovable) {
    auto parent = Node::create();
    Ref<Node> child = Node::create();
    parent->addChild(child, 0, 7);
    EXPECT_EQ(child->parent(), parent.get());
    parent->addChild(child);  // already has a parent: ignored
    EXPECT_EQ(parent->children().size(), 1u);
    child->removeFromParent();
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(parent->children().empty());
    // The local Ref is the one owner left, so the ignored second addChild() may not have kept a
    // reference.
    EXPECT_EQ(child->referenceCount(), 1);
}

struct BoxCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Rect expected;
};

class BoundingBoxTest : public NodesTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoundingBoxTest, InParentSpace) {
    const BoxCase& c = GetParam();
    auto s = Sprite::create("a.png");  // 100 by 50
    s->setPosition(c.position);
    s->setAnchorPoint(c.anchor);
    s->setScaleX(c.scaleX);
    s->setScaleY(c.scaleY);
    s->setRotation(c.rotation);
    const Rect b = s->boundingBox();
    EXPECT_NEAR(b.minX(), c.expected.minX(), 1e-3) << c.name;
    EXPECT_NEAR(b.minY(), c.expected.minY(), 1e-3) << c.name;
    EXPECT_NEAR(b.size.width, c.expected.size.width, 1e-3) << c.name;
    EXPECT_NEAR(b.size.height, c.expected.size.height, 1e-3) << c.name;
}

// Mirroring flips the box about its anchor at x = 200, so it spans 100 to 200 and the width stays
// positive. Scaling gives 200 by 25 around the origin, hence the corner (-100, -12.5). A quarter
// turn swaps width and height.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBoxTest,
    ::testing::Values(BoxCase{"centred", {200, 100}, {0.5f, 0.5f}, 1, 1, 0, {150, 75, 100, 50}},
                      BoxCase{"corner anchor", {200, 100}, {0, 0}, 1, 1, 0, {200, 100, 100, 50}},
                      BoxCase{"mirrored", {200, 100}, {0, 0}, -1, 1, 0, {100, 100, 100, 50}},
                      BoxCase{"scaled", {0, 0}, {0.5f, 0.5f}, 2, 0.5f, 0, {-100, -12.5f, 200, 25}},
                      BoxCase{"quarter turn", {0, 0}, {0.5f, 0.5f}, 1, 1, 90, {-25, -50, 50, 100}}),
    testing_support::CaseName<BoxCase>);

TEST_F(NodesTest, ClockwiseRotationMovesRightToDown) {
    auto n = Node::create();
    n->setRotation(90);
    // The y axis points up, so a quarter turn clockwise takes a point on the right to one below.
    const Vec2 p = n->nodeToParentTransform().apply({10, 0});
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, -10, 1e-4);
}

TEST_F(NodesTest, ConvertsWorldPointsIntoNestedNodes) {
    auto outer = Node::create();
    outer->setPosition(100, 100);
    outer->setScale(2);
    auto inner = Node::create();
    inner->setPosition(10, 0);
    outer->addChild(inner);
    // The origin of inner lies at x = 100 + 2 * 10 = 120 and y = 100. The point is (20, 10) away
    // from it, and undoing the scale of 2 gives (10, 5).
    const Vec2 p = inner->convertToNodeSpace({140, 110});
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 5, 1e-4);
}

// Transforms are kept between calls: every change to the node, to any ancestor or to the
// parent it hangs from shows in the next world transform, and in the touch's node space.
TEST_F(NodesTest, KeptTransformsFollowEveryChangeAboveAndAtTheNode) {
    auto outer = Node::create();
    auto middle = Node::create();
    auto inner = Node::create();
    outer->addChild(middle);
    middle->addChild(inner);
    inner->setPosition(10, 0);
    auto worldOfOrigin = [&] { return inner->nodeToWorldTransform().apply({0, 0}); };
    EXPECT_EQ(worldOfOrigin(), Vec2(10, 0));
    outer->setPosition(100, 100);
    EXPECT_EQ(worldOfOrigin(), Vec2(110, 100)) << "the grandparent moved";
    // The parent's scale stretches the child's offset: 100 + 2 * 10 = 120.
    middle->setScale(2);
    EXPECT_EQ(worldOfOrigin(), Vec2(120, 100)) << "the parent scaled";
    // The offset (20, 0) turns clockwise into (0, -20) around outer's position, which gives (100,
    // 80).
    outer->setRotation(90);
    EXPECT_NEAR(worldOfOrigin().x, 100, 1e-4) << "the grandparent turned";
    EXPECT_NEAR(worldOfOrigin().y, 80, 1e-4);
    outer->setRotation(0);
    // Half of the 4 by 4 size shifts the node's origin by -2 on both axes, and middle's scale
    // doubles that: 120 - 4 = 116 and 100 - 4 = 96.
    inner->setContentSize({4, 4});
    inner->setAnchorPoint({0.5f, 0.5f});
    EXPECT_EQ(worldOfOrigin(), Vec2(116, 96)) << "the node's own anchor";
    EXPECT_EQ(inner->convertToNodeSpace({116, 96}), Vec2(0, 0));

    auto other = Node::create();
    other->setPosition(-50, 0);
    // Without ancestors just the node's own position and anchor count: 10 - 2 = 8 and 0 - 2 = -2.
    middle->removeChild(inner.get(), false);
    EXPECT_EQ(worldOfOrigin(), Vec2(8, -2)) << "no parent";
    other->addChild(inner);
    EXPECT_EQ(worldOfOrigin(), Vec2(-42, -2)) << "a new parent";
    other->setPositionY(30);
    EXPECT_EQ(worldOfOrigin(), Vec2(-42, 28));
}

TEST_F(NodesTest, SpritesTakeTheirSizeFromTheRealPicture) {
    auto s = Sprite::create("a.png");
    EXPECT_EQ(s->contentSize(), (Size{100, 50}));
    EXPECT_EQ(s->pictureName(), "a.png");
    // The frame names a 20 by 30 part of b.png, and the sprite takes the size of that part, not of
    // the whole picture.
    spriteFrames().add("part", "b.png", {10, 0, 20, 30});
    s->setSpriteFrame("part");
    EXPECT_EQ(s->contentSize(), (Size{20, 30}));
    EXPECT_EQ(s->pictureName(), "b.png");
    auto framed = Sprite::createWithFrameName("part");
    EXPECT_EQ(framed->textureRect(), (Rect{10, 0, 20, 30}));
}

TEST_F(NodesTest, MissingPictureLogsOnceAndGivesAnEmptySprite) {
    auto s1 = Sprite::create("nope.png");
    // Asking for the same missing picture again must not log a second line.
    auto s2 = Sprite::create("nope.png");
    ASSERT_TRUE(s1 && s2);
    EXPECT_EQ(s1->contentSize(), (Size{0, 0}));
    int lines = 0;
    for (const auto& l : backend->logLines())
        lines += l.find("nope.png") != std::string::npos;
    EXPECT_EQ(lines, 1);
    auto unknown = Sprite::createWithFrameName("no such frame");
    ASSERT_TRUE(unknown);
    EXPECT_TRUE(logged("no such frame"));
    scene->addChild(s1);
    backend->step();  // drawing an empty sprite is harmless
}

TEST_F(NodesTest, BlankSpriteWithARectangleIsASolidBox) {
    struct Grab : Renderer {
        std::vector<Quad> quads;
        void drawQuad(const Quad& q) override { quads.push_back(q); }
    } grab;
    auto dim = Sprite::create();
    dim->setColor({0, 0, 0});
    dim->setTextureRect({0, 0, 1280, 720});
    dim->setOpacity(200);
    // A sprite is centred on its position by default, so a 1280 by 720 box placed here has its
    // corner at the origin.
    dim->setPosition(640, 360);
    scene->addChild(dim);
    director().draw(grab);
    ASSERT_EQ(grab.quads.size(), 1u);
    EXPECT_EQ(grab.quads[0].texture, nullptr);
    EXPECT_EQ(grab.quads[0].opacity, 200);
    EXPECT_EQ(dim->boundingBox(), (Rect{0, 0, 1280, 720}));
}

TEST_F(NodesTest, NumberLabelUsesTheDigitStrip) {
    // The last argument is the character in the strip's first cell. Digit 2 therefore starts at 2
    // * 20 = 40 and digit 4 at 80, and two cells make the label 40 wide.
    auto label = NumberLabel::create("24", "strip.png", 20, 30, '0');
    EXPECT_EQ(label->contentSize(), (Size{40, 30}));
    struct Grab : Renderer {
        std::vector<Rect> sources;
        void drawQuad(const Quad& q) override { sources.push_back(q.source); }
    } grab;
    label->visit(grab, {});
    ASSERT_EQ(grab.sources.size(), 2u);
    EXPECT_EQ(grab.sources[0], (Rect{40, 0, 20, 30}));
    EXPECT_EQ(grab.sources[1], (Rect{80, 0, 20, 30}));
}

TEST_F(NodesTest, BarShrinksTowardItsMidpoint) {
    auto bar = ProgressBar::create(Sprite::create("a.png"));
    bar->setMidpoint({0, 0});
    // The width follows the percentage and the height stays full. At 25 percent, a midpoint of 0
    // keeps the left end, and a midpoint of 1 keeps the right end, starting at 100 - 25 = 75.
    bar->setChangeRate({1, 0});
    bar->setPercentage(100);
    EXPECT_EQ(bar->shownRect(), (Rect{0, 0, 100, 50}));
    bar->setPercentage(25);
    EXPECT_EQ(bar->shownRect(), (Rect{0, 0, 25, 50}));
    bar->setMidpoint({1, 0});
    EXPECT_EQ(bar->shownRect(), (Rect{75, 0, 25, 50}));
    // A percentage below zero is held at 0.
    bar->setPercentage(-5);
    EXPECT_EQ(bar->percentage(), 0);
}

// A node whose onExit removes its next sibling: removal while the parent walks its children.
class Greedy : public Node {
  public:
    // Takes out the parent's last child unless that is this node. The list gets shorter while the
    // parent is still walking it, so the walk cannot rely on the length or iterators it began
    // with.
    void onExit() override {
        if (parent() && parent()->children().size() > 1) {
            Node* last = parent()->children().back().get();
            if (last != this)
                parent()->removeChild(last);
        }
        Node::onExit();
    }
};

TEST_F(NodesTest, RemovingSiblingsDuringExitIsSafe) {
    auto holder = Node::create();
    holder->addChild(Ref<Node>(new Greedy()));
    holder->addChild(Node::create());
    holder->addChild(Node::create());
    scene->addChild(holder);
    // The local Ref keeps holder alive for the checks below. Greedy exits once and removes the
    // third child, which leaves itself and the second.
    scene->removeChild(holder.get());
    EXPECT_FALSE(holder->isRunning());
    EXPECT_EQ(holder->children().size(), 2u);
}

}  // namespace

namespace {

// A sprite class whose own set-up loads its picture, as every game piece does.
class Piece : public engine::Sprite {
  public:
    // Since init() calls initWithFile(), that method must not call the virtual init() in turn, or
    // the two would call each other without end.
    bool init() override { return initWithFile("a.png"); }
};

TEST_F(NodesTest, SubclassSetUpMayLoadItsPicture) {
    auto piece = engine::makeInitialized<Piece>();
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->contentSize(), (engine::Size{100, 50}));
}

}  // namespace
