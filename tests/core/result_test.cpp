// The one result type: what makes a success and what a failure, so that a
// message can never pass for a value, and a failure keeps what it was told.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "core/result.hpp"

namespace {

// Fault::First is the detail a failure reports when fail is given none.
enum class Fault { First, Second };

// The failing path returns the message through zv::fail. The success path wraps its text in an
// explicit std::string.
zv::Result<std::string> text(bool works) {
    if (!works) return zv::fail("cannot read \"a.txt\"");
    return std::string("the text");
}

TEST(Result, ATextIsAValueAndOnlyFailMakesAFailure) {
    const zv::Result<std::string> read = text(true);
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(static_cast<bool>(read));
    EXPECT_EQ(read.value(), "the text");
    // operator-> reaches the held string: "the text" is 8 characters.
    EXPECT_EQ(read->size(), 8u);

    const zv::Result<std::string> refused = text(false);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "cannot read \"a.txt\"");
    // value() on a failure throws std::bad_variant_access rather than returning anything.
    EXPECT_THROW((void)refused.value(), std::bad_variant_access) << "a failure hands back no value";
}

TEST(Result, AFailureKeepsItsDetailOrGetsTheDefault) {
    const struct {
        const char* name;
        zv::Result<int, Fault> result;
        Fault detail;
    } cases[] = {
        {"without a detail", zv::fail("no"), Fault::First},
        {"with a detail", zv::fail("no", Fault::Second), Fault::Second},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.result.ok());
        EXPECT_EQ(c.result.error(), "no");
        // detail() gives the Fault passed to fail, or Fault::First when fail had none.
        EXPECT_EQ(c.result.detail(), c.detail);
    }
}

TEST(Result, AStatusSucceedsUntilToldWhyNot) {
    // A default-constructed Status is ok and has an empty error.
    zv::Status status;
    EXPECT_TRUE(status.ok());
    EXPECT_EQ(status.error(), "");
    // Whether a Status is ok depends on how it was built, not on its message: fail("") is still a
    // failure.
    status = zv::fail("");
    EXPECT_FALSE(status.ok()) << "a failure the caller words itself is still a failure";
    status = zv::success();
    EXPECT_TRUE(status.ok());
}

}  // namespace
