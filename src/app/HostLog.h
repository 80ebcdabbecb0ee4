#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "app/LineOutput.h"

namespace app {

// An argument of a host method, as its Java type: boolean or java.lang.String.
using HostValue = std::variant<bool, std::string>;

// Every host method the game calls through its bridge, one JSON line per call in call order:
// {"frame":12,"method":"showBannerAd_QEV","args":[true]}.
class HostLog {
public:
    explicit HostLog(std::unique_ptr<LineOutput> out) : out_(std::move(out)) {}

    void Record(std::int64_t frame, std::string_view method, std::span<const HostValue> args = {});
    void Record(std::int64_t frame, std::string_view method, std::initializer_list<HostValue> args) {
        Record(frame, method, std::span<const HostValue>(args.begin(), args.size()));
    }
    bool Failed() const { return out_->Failed(); }
    const std::string& failure() const { return out_->failure(); }

private:
    std::unique_ptr<LineOutput> out_;
};

}  // namespace app
