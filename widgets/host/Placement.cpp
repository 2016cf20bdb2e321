/*
 * Makes placement ids and keeps them distinct: fresh ids are random UUIDs written upper-case
 * without braces, and in a list each later holder of an id already seen gets such a fresh id, the
 * first keeping its own.
 */
#include "widgets/host/Placement.h"

#include <QUuid>

#include <string_view>
#include <unordered_set>

namespace plyx::host {

std::string newPlacementId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
}

bool repairDuplicateIds(std::vector<Placement>& placements) {
    // Views of the ids in place: a list may hold hundreds of thousands.
    std::unordered_set<std::string_view> seen;
    seen.reserve(placements.size());
    bool repaired = false;
    for (auto& p : placements) {
        if (seen.insert(p.id).second) continue;
        p.id = newPlacementId();
        // The fresh id is recorded too, so a later placement already carrying it is renamed in
        // turn.
        seen.insert(p.id);
        repaired = true;
    }
    return repaired;
}

Placement* findPlacement(std::vector<Placement>& placements, const std::string& id) {
    for (auto& p : placements)
        if (p.id == id) return &p;
    return nullptr;
}

} // namespace plyx::host
