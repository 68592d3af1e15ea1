#pragma once

#include "engine/ComponentOf.h"

#include <string>
#include <vector>

namespace Engine {
class ComponentRegistry;
class Label;
} // namespace Engine

class PopupStatisticsCell;

// A titled block of statistics rows, each a copy of its template row.
class PopupStatisticsBlock : public Engine::ComponentOf<PopupStatisticsBlock> {
public:
    static void Register(Engine::ComponentRegistry& registry);

    std::string header() const;
    void SetHeader(const std::string& header);
    // The new row; none (with a log line) for a block without a template row.
    PopupStatisticsCell* AddCell(const std::string& icon, const std::string& text, const std::string& value);
    const std::vector<PopupStatisticsCell*>& cells() const { return _cells; }

    void Awake() override;

private:
    Engine::Label* _lblHeader = nullptr;
    PopupStatisticsCell* _cell = nullptr;
    std::vector<PopupStatisticsCell*> _cells;
};
