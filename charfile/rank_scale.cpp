// Mapping an officer's rank number onto the second rank scale.
#include "charfile/rank_scale.hpp"

namespace zv::charfile {

std::optional<std::string> vantrelRankNumber(bool officer, int rankNumber) {
    if (!officer) return "0";
    switch (rankNumber) {
        case 1:
        case 2: return "1";
        case 3: return "2";
        case 4: return "3";
        case 5: return "4";
        case 6:
        case 7: return "5";
        case 8:
        case 9: return "6";
        default: return std::nullopt;
    }
}

}  // namespace zv::charfile
