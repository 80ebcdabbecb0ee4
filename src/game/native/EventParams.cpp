/*
 * Writes the records as JSON text; ordered_json keeps insertion order, so the order of the
 * assignments is the order of the keys.
 */
#include "game/native/EventParams.h"

#include <nlohmann/json.hpp>

namespace game {

std::string EventParams::ToJson() const {
    nlohmann::ordered_json j;
    j["page"] = page;
    j["btn_name"] = btn_name;
    j["btn_type"] = btn_type;
    return j.dump();
}

std::string EventParams_Two::ToJson() const {
    nlohmann::ordered_json j;
    j["page"] = page;
    j["btn_name"] = btn_name;
    j["RateNo"] = RateNo;
    j["btn_type"] = btn_type;
    return j.dump();
}

}  // namespace game
