/*
 * Places active children in a grid, filling each row from the left before starting the next one
 * below.
 */
#include "UI/GridLayoutGroup.h"

#include <algorithm>

#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "core/GameObject.h"
#include "core/RectTransform.h"

namespace UI {

void GridLayoutGroup::Arrange() {
    auto* group = GetGameObject().GetRectTransform();
    if (!group) return;
    // Keeps the remainder and division below from dividing by zero.
    const int columns = std::max(1, _constraintCount);
    int index = 0;
    for (int i = 0; i < group->ChildCount(); ++i) {
        Engine::Transform* child = group->GetChild(i);
        auto* cell = child->GetGameObject().GetRectTransform();
        // Skipped children do not advance the index, so hidden cells leave no gaps.
        if (!cell || !child->GetGameObject().ActiveSelf()) continue;
        const int column = index % columns;
        const int row = index / columns;
        ++index;
        cell->SetAnchorMin({0.f, 1.f});
        cell->SetAnchorMax({0.f, 1.f});
        cell->SetPivot({0.5f, 0.5f});
        cell->SetSizeDelta(_cellSize);
        // Positions are cell centres, with y falling as rows go down. For 100 by 100 cells,
        // spacing 10 and three columns, index 4 is column 1, row 1, at (160, -160).
        cell->SetAnchoredPosition({_cellSize.x * 0.5f + float(column) * (_cellSize.x + _spacing.x),
                                   -_cellSize.y * 0.5f - float(row) * (_cellSize.y + _spacing.y)});
    }
}

void GridLayoutGroup::Register(Engine::ComponentRegistry& registry) {
    registry.Register<GridLayoutGroup>("GridLayoutGroup", [](GridLayoutGroup& c, Engine::FieldReader& r) {
        r.Read("_cellSize", c._cellSize);
        r.Read("_spacing", c._spacing);
        r.Read("_constraintCount", c._constraintCount);
        if (c._constraintCount < 1) r.Fail("_constraintCount", "needs at least one column");
    });
}

}  // namespace UI
