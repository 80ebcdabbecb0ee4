#include "app/HostLog.h"

#include <nlohmann/json.hpp>

namespace app {

void HostLog::Record(std::int64_t frame, std::string_view method, std::span<const HostValue> args) {
    nlohmann::ordered_json line;
    line["frame"] = frame;
    line["method"] = method;
    line["args"] = nlohmann::ordered_json::array();
    for (const HostValue& a : args)
        std::visit([&](const auto& v) { line["args"].push_back(v); }, a);
    // Analytics texts come from the scene; a stray byte must not make the line unreadable.
    out_->WriteLine(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace app
