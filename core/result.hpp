// One way to report a failure everywhere in the program: a Result holds either
// the value an operation made or the message that tells the user why it could
// not (naming the file and the reason). A Status is the same for operations
// that make no value. Where the caller needs more than the message to decide
// what to do next (show the usage, offer a retry), the failure carries a
// detail of a type the operation chooses.
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace zv {

// The detail of a failure that has nothing to add to its message.
struct NoDetail {
    bool operator==(const NoDetail&) const = default;
};

template <class Detail = NoDetail>
struct Failure {
    std::string message;  // for the user; may be empty where the caller words it
    Detail detail{};
};

// The failure of any Result: `return zv::fail("cannot open " + path);`.
inline Failure<> fail(std::string message) { return {std::move(message), {}}; }

template <class Detail>
Failure<Detail> fail(std::string message, Detail detail) {
    return {std::move(message), std::move(detail)};
}

template <class T, class Detail = NoDetail>
class [[nodiscard]] Result {
public:
    // A success is its value, so `return value;` succeeds. A text is never
    // taken for a failure: failures are made by fail() alone.
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure<Detail> failure) : state_(std::in_place_index<1>, std::move(failure)) {}
    // A failure made without a detail gets the detail's default.
    template <class D = Detail>
    requires(!std::is_same_v<D, NoDetail>) Result(Failure<NoDetail> failure)
        : state_(std::in_place_index<1>, Failure<Detail>{std::move(failure.message), Detail{}}) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value, on success only (std::bad_variant_access otherwise).
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // The message and the detail, on failure only.
    const std::string& error() const { return std::get<1>(state_).message; }
    const Detail& detail() const { return std::get<1>(state_).detail; }

private:
    std::variant<T, Failure<Detail>> state_;
};

template <class Detail>
class [[nodiscard]] Result<void, Detail> {
public:
    // Success: `return {};` or `return zv::success();`.
    Result() = default;
    Result(Failure<Detail> failure) : failed_(true), failure_(std::move(failure)) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }

    // The message and the detail; empty on success.
    const std::string& error() const { return failure_.message; }
    const Detail& detail() const { return failure_.detail; }

private:
    bool failed_ = false;
    Failure<Detail> failure_;
};

// An operation that makes no value: it worked, or here is why not.
using Status = Result<void>;

inline Status success() { return {}; }

}  // namespace zv
