#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Picture.h"
#include "engine/render/SourceCache.h"

namespace engine {
namespace {

// A kept value holds for the same object at the same version: not after a change, and not for a
// new object at the old one's address; Sweep drops what belongs to objects that are gone.
TEST(SourceCache, KeepsAValueForTheSameObjectAtTheSameVersionOnly) {
    SourceCache<Picture, int> cache;
    Picture storage("Shared address", 1, 1);
    // Two owners in turn of one address, as a new picture may take a freed one's.
    auto first = std::make_shared<int>(0);
    std::shared_ptr<const Picture> picture(first, &storage);
    bool changed = false;
    cache.Find(picture, changed) = 7;
    EXPECT_TRUE(changed) << "new";
    EXPECT_EQ(cache.Find(picture, changed), 7);
    EXPECT_FALSE(changed);
    ASSERT_NE(cache.Peek(picture), nullptr);

    storage.Touch();
    EXPECT_EQ(cache.Peek(picture), nullptr) << "changed: not as it is now";
    EXPECT_EQ(cache.Get(picture), 0) << "made afresh";
    cache.Get(picture) = 8;

    picture.reset();
    first.reset();
    auto second = std::make_shared<int>(0);
    std::shared_ptr<const Picture> other(second, &storage);
    EXPECT_EQ(cache.Peek(other), nullptr) << "another object at the same address";
    EXPECT_EQ(cache.Find(other, changed), 8) << "kept for the caller to bring up to date";
    EXPECT_TRUE(changed);

    EXPECT_EQ(cache.size(), 1u);
    other.reset();
    second.reset();
    cache.Sweep();
    EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
}  // namespace engine
