#pragma once
#include <array>
#include <cstring>
#include <typeindex>

namespace engine {

// Identity of a member function, so that "cancel the delayed call named X" and "unsubscribe
// (object, X)" can compare what was registered. Pointers to members of one class compare by
// their bytes; the class is part of the key so equal bytes of two classes never collide.
class MethodKey {
public:
    MethodKey() = default;

    template <class T, class Fn>
    static MethodKey Of(Fn T::*fn) {
        static_assert(sizeof(fn) <= kSize, "pointer to member larger than expected");
        MethodKey key;
        key.type_ = std::type_index(typeid(T));
        std::memcpy(key.bytes_.data(), &fn, sizeof(fn));
        return key;
    }

    // A key for callables that have no member function (lambdas): an explicit number.
    static MethodKey Tagged(std::size_t tag) {
        MethodKey key;
        std::memcpy(key.bytes_.data(), &tag, sizeof(tag));
        return key;
    }

    bool operator==(const MethodKey& o) const { return type_ == o.type_ && bytes_ == o.bytes_; }
    bool operator!=(const MethodKey& o) const { return !(*this == o); }

private:
    static constexpr std::size_t kSize = 2 * sizeof(void*);
    std::type_index type_ = std::type_index(typeid(void));
    std::array<unsigned char, kSize> bytes_{};
};

}  // namespace engine
