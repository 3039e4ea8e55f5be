// The table list: drags scroll without selecting, taps select the cell under them, inertia,
// the spring back at both ends, cell reuse, and drawing only inside the view.
#include <gtest/gtest.h>

#include "engine/core_test_support.h"
#include "lantern/color_layer.h"
#include "lantern/screenshot.h"
#include "lantern/table_list.h"
#include "render_test_support.h"

using namespace lantern;

namespace {

// Ten cells of 100 x 100, each a red fill; records touched cells and how many cells were made.
struct Rows : TableListSource, TableListDelegate {
    size_t count = 10;
    int made = 0;
    std::vector<size_t> touched;

    size_t cellCount(const TableList&) const override { return count; }
    Size cellSize(const TableList&, size_t) const override { return {100, 100}; }
    TableCellPtr cellAt(TableList& list, size_t) override {
        if (auto c = list.dequeueCell()) return c;
        ++made;
        auto c = TableCell::create();
        c->addChild(LayerColor::create(rendertest::kRed, {100, 100}));
        return c;
    }
    void cellTouched(TableList&, TableCell& cell) override { touched.push_back(cell.index()); }
};

// A 100 x 300 list with its lower-left corner at (50, 100): three cells in view.
struct ListScreen {
    coretest::World world;
    Rows rows;
    TableListPtr list;

    explicit ListScreen(TableList::Fill fill = TableList::Fill::BottomUp) {
        list = TableList::create({100, 300}, &rows, &rows);
        list->setFill(fill);
        list->setPosition(50, 100);
        world.add(list);
    }
    // A finger moved by dy in steps of one frame each, then lifted (after rest frames held still).
    void drag(Vec2 from, float dy, int steps = 10, int rest = 0) {
        world.stage.touchDown(from);
        for (int i = 1; i <= steps; ++i) {
            world.frames(1);
            world.stage.touchMove({from.x, from.y + dy * float(i) / float(steps)});
        }
        world.frames(rest);
        world.stage.touchUp({from.x, from.y + dy});
    }
    void tap(Vec2 p) {
        world.stage.touchDown(p);
        world.frames(1);
        world.stage.touchUp(p);
    }
};

}  // namespace

TEST(TableList, ShowsOnlyTheCellsInTheView) {
    ListScreen s;
    std::vector<size_t> shown;
    for (auto* c : s.list->cellsInView()) shown.push_back(c->index());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<size_t>{0, 1, 2}));
    EXPECT_EQ(s.list->minOffset(), -700);
    EXPECT_EQ(s.list->cellAtIndex(0)->position(), (Vec2{0, 0}));  // bottom-up: cell 0 lowest
}

struct TapCase {
    const char* name;
    TableList::Fill fill;
    float y;        // screen y of the tap
    size_t expect;  // cell touched
};

TEST(TableList, TapSelectsTheCellUnderIt) {
    const TapCase cases[] = {
        {"bottom-up, lowest row", TableList::Fill::BottomUp, 150, 0},
        {"bottom-up, top row", TableList::Fill::BottomUp, 350, 2},
        {"top-down, top row", TableList::Fill::TopDown, 350, 0},
        {"top-down, lowest row", TableList::Fill::TopDown, 150, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListScreen s(c.fill);
        s.tap({100, c.y});
        EXPECT_EQ(s.rows.touched, (std::vector<size_t>{c.expect}));
    }
}

TEST(TableList, TapOutsideTheViewIsNotTaken) {
    ListScreen s;
    s.tap({100, 450});
    s.tap({20, 150});
    EXPECT_TRUE(s.rows.touched.empty());
}

TEST(TableList, DragScrollsAndDoesNotSelect) {
    ListScreen s;
    s.drag({100, 350}, -150, 10, 10);  // finger down: higher cells come into view
    EXPECT_TRUE(s.rows.touched.empty());
    EXPECT_FLOAT_EQ(s.list->offset(), -150);
    EXPECT_NE(s.list->cellAtIndex(3), nullptr);
    EXPECT_EQ(s.list->cellAtIndex(0), nullptr);
    s.tap({100, 150});  // 50 up the view is 200 up the content: cell 2
    EXPECT_EQ(s.rows.touched, (std::vector<size_t>{2}));
}

TEST(TableList, SmallWobbleIsStillATap) {
    ListScreen s;
    s.drag({100, 150}, TableList::kTouchSlop - 2, 3);
    EXPECT_EQ(s.rows.touched, (std::vector<size_t>{0}));
    EXPECT_FLOAT_EQ(s.list->offset(), 0);
}

TEST(TableList, FlickCoastsThenStops) {
    ListScreen s;
    s.drag({100, 350}, -100, 4);
    float released = s.list->offset();
    s.world.frames(10);
    EXPECT_LT(s.list->offset(), released);  // still going after the finger lifted
    s.world.frames(300);
    EXPECT_FALSE(s.list->isScrolling());
    EXPECT_GE(s.list->offset(), s.list->minOffset());
    EXPECT_TRUE(s.rows.touched.empty());
}

TEST(TableList, TouchThatStopsACoastDoesNotSelect) {
    ListScreen s;
    s.drag({100, 350}, -100, 4);
    s.world.frames(2);
    ASSERT_TRUE(s.list->isScrolling());
    s.tap({100, 150});
    EXPECT_TRUE(s.rows.touched.empty());
}

struct BounceCase {
    const char* name;
    float startOffset;
    float dy;
    float end;
};

TEST(TableList, BouncesBackAtBothEnds) {
    const BounceCase cases[] = {
        {"past the lowest cell", 0, 200, 0},
        {"past the highest cell", -700, -200, -700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListScreen s;
        s.list->setOffset(c.startOffset);
        s.drag({100, 250}, c.dy, 10, 10);
        float past = s.list->offset() - c.end;
        EXPECT_GT(std::abs(past), 50);  // it went past the end, with resistance
        EXPECT_LT(std::abs(past), std::abs(c.dy));
        s.world.frames(60);
        EXPECT_FLOAT_EQ(s.list->offset(), c.end);
        EXPECT_FALSE(s.list->isScrolling());
    }
}

TEST(TableList, ReusesCellsWhileScrolling) {
    ListScreen s;
    s.drag({100, 350}, -700, 40, 10);
    s.world.frames(60);
    EXPECT_FLOAT_EQ(s.list->offset(), -700);
    EXPECT_LE(s.rows.made, 5);  // three in view, one or two half in view while moving
    std::vector<size_t> shown;
    for (auto* c : s.list->cellsInView()) shown.push_back(c->index());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<size_t>{7, 8, 9}));
}

TEST(TableList, DrawsOnlyInsideItsView) {
    ListScreen s;
    s.list->setOffset(-50);  // cells 0 and 3 stick out half below and above
    Image img = renderNodeToImage(*s.world.scene, {300, 500});
    auto red = [](Color4B c) { return c == rendertest::kRed; };
    EXPECT_EQ(rendertest::inkBounds(img, red), Rect(50, 100, 100, 300));
    EXPECT_EQ(s.list->cellsInView().size(), 4u);
}

TEST(TableList, ReloadAsksTheSourceAgain) {
    ListScreen s;
    s.list->setOffset(-700);
    s.rows.count = 2;
    s.list->reloadData();
    EXPECT_EQ(s.list->offset(), 0);
    EXPECT_EQ(s.list->cellsInView().size(), 2u);
}
