// A vertically scrolling list of cells asked from a data source: only the cells inside the view
// exist, the rest wait in a pool for reuse. A drag scrolls with inertia and springs back past the
// ends; a touch that has not scrolled is handed to the delegate as a touch on the cell under it.
// Drawing is clipped to the view rectangle.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "lantern/node.h"

namespace lantern {

class TableList;
class TouchListener;
struct Touch;

// One row of the list; the list sets its index, position and content size.
class TableCell : public Node {
public:
    static std::shared_ptr<TableCell> create() { return make<TableCell>(); }
    size_t index() const { return index_; }
    std::string typeName() const override { return "TableCell"; }

private:
    size_t index_ = 0;
    friend class TableList;
};

using TableCellPtr = std::shared_ptr<TableCell>;

class TableListSource {
public:
    virtual ~TableListSource() = default;
    virtual size_t cellCount(const TableList& list) const = 0;
    virtual Size cellSize(const TableList& list, size_t index) const = 0;
    // The cell showing index: list.dequeueCell() (filled anew) or a new one.
    virtual TableCellPtr cellAt(TableList& list, size_t index) = 0;
};

class TableListDelegate {
public:
    virtual ~TableListDelegate() = default;
    virtual void cellTouched(TableList& list, TableCell& cell) = 0;
};

class TableList : public Node {
public:
    // Cell 0 at the top (TopDown, the default) or at the bottom (BottomUp); setFill scrolls to cell 0.
    enum class Fill { TopDown, BottomUp };

    static std::shared_ptr<TableList> create(Size view, TableListSource* source, TableListDelegate* delegate = nullptr);

    void init() override;

    void setFill(Fill f);
    Fill fill() const { return fill_; }
    // Asks the source again for the count, the sizes and the cells in view.
    void reloadData();
    // A pooled cell, or null when none waits.
    TableCellPtr dequeueCell();

    // The content's vertical offset: 0 shows the content's lowest part, minOffset() its top.
    float offset() const { return offset_; }
    void setOffset(float y);
    float minOffset() const;
    float maxOffset() const { return 0; }
    Size contentExtent() const { return {contentSize().width, contentHeight_}; }

    // The cells now in the tree, in no particular order.
    std::vector<TableCell*> cellsInView() const;
    TableCell* cellAtIndex(size_t index) const;

    void setTouchEnabled(bool v) { touchEnabled_ = v; }
    bool isTouchEnabled() const { return touchEnabled_; }
    bool isScrolling() const { return moving_ || dragging_; }

    void update(float dt) override;
    void visit(const DrawContext& parent) override;
    std::string typeName() const override { return "TableList"; }

    // A drag shorter than this (in points) is still a touch on a cell.
    static constexpr float kTouchSlop = 7;
    // Inertia: velocity kept per second, and the speed below which it stops.
    static constexpr float kDecayPerSecond = 0.05f;
    static constexpr float kStopSpeed = 10;
    // Past an end a drag moves the content by this share of the finger's way.
    static constexpr float kOverDragShare = 0.5f;
    // Time to spring back to an end.
    static constexpr float kBounceSeconds = 0.25f;

private:
    bool touchBegan(const Touch& t);
    void touchMoved(const Touch& t);
    void touchEnded(const Touch& t);
    void layoutCells();
    float cellTop(size_t index) const;  // y of the cell's top edge in content space
    float clampedOffset(float y) const;
    void startMoving();

    TableListSource* source_ = nullptr;
    TableListDelegate* delegate_ = nullptr;
    Fill fill_ = Fill::TopDown;
    std::shared_ptr<Node> container_;
    std::shared_ptr<TouchListener> listener_;
    std::vector<float> bottoms_;  // each cell's lower edge in content space
    std::vector<float> heights_;
    float contentHeight_ = 0;
    std::vector<TableCellPtr> pool_;
    std::vector<TableCellPtr> shown_;

    float offset_ = 0;
    bool touchEnabled_ = true;
    bool dragging_ = false;
    bool scrolled_ = false;
    bool moving_ = false;
    float velocity_ = 0;  // points per second
    double lastMoveTime_ = 0;
    float bounceFrom_ = 0, bounceTo_ = 0, bounceTime_ = -1;
};

using TableListPtr = std::shared_ptr<TableList>;

}  // namespace lantern
