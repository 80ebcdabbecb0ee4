/*
 * Plain string records that are filled in one constructor call and turned into JSON text for the
 * analytics call.
 */
#pragma once
#include <string>

namespace game {

// Analytics parameter records; serialised with their members in declaration order.
struct EventParams {
    std::string page;
    std::string btn_name;
    std::string btn_type;
    EventParams(std::string _page, std::string _btn_name, std::string _btn_type)
        : page(std::move(_page)), btn_name(std::move(_btn_name)), btn_type(std::move(_btn_type)) {}
    std::string ToJson() const;
};

// Adds RateNo between the button's name and type. It is a string, so a number has to be converted
// first and appears quoted in the JSON.
struct EventParams_Two {
    std::string page;
    std::string btn_name;
    std::string RateNo;
    std::string btn_type;
    EventParams_Two(std::string _page, std::string _btn_name, std::string _RateNo, std::string _btn_type)
        : page(std::move(_page)), btn_name(std::move(_btn_name)), RateNo(std::move(_RateNo)), btn_type(std::move(_btn_type)) {}
    std::string ToJson() const;
};

}  // namespace game
