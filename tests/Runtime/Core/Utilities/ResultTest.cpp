#include "Runtime/Core/Utilities/Result.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Orvane::Platform::Exception;
using Orvane::Platform::ExceptionPtr;
using Orvane::Platform::MakeException;
using Orvane::Platform::Result;

namespace deeplinks {
struct DeepLink {
    std::string url;
};
}  // namespace deeplinks

TEST(Result, DefaultsAreSuccessesWithoutException) {
    const Result<> plain;
    const Result<int> valued;
    EXPECT_TRUE(plain.IsSuccessful());
    EXPECT_EQ(plain.Exception(), nullptr);
    EXPECT_TRUE(valued.IsSuccessful());
    EXPECT_EQ(valued.Value(), 0);
    EXPECT_EQ(plain, Result<>::Success());
}

TEST(Result, ErrorHoldsTheExceptionAndTheDefaultValue) {
    const ExceptionPtr e = MakeException<Exception>("boom");
    const auto r = Result<std::string>::Error(e);
    EXPECT_FALSE(r.IsSuccessful());
    EXPECT_EQ(r.Value(), "");
    EXPECT_EQ(r.Exception(), e);

    int successes = 0;
    std::vector<ExceptionPtr> errors;
    r.IfSuccess([&](const std::string&) { ++successes; });
    r.IfError([&](const ExceptionPtr& x) { errors.push_back(x); });
    r.Match([&](const std::string&) { ++successes; }, [&](const ExceptionPtr& x) { errors.push_back(x); });
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(errors, (std::vector<ExceptionPtr>{e, e}));

    EXPECT_EQ(Result<>(e), Result<>::Error(e));
    EXPECT_FALSE(Result<>::Error(e).IsSuccessful());
}

TEST(Result, SuccessRunsOnlyTheSuccessCallbackWithTheValue) {
    const auto r = Result<int>::Success(7);
    std::vector<int> seen;
    int errors = 0;
    r.IfSuccess([&](const int& v) { seen.push_back(v); });
    r.IfError([&](const ExceptionPtr&) { ++errors; });
    r.Match([&](const int& v) { seen.push_back(v * 10); }, [&](const ExceptionPtr&) { ++errors; });
    EXPECT_EQ(seen, (std::vector<int>{7, 70}));
    EXPECT_EQ(errors, 0);

    int plainSuccesses = 0;
    Result<>::Success().Match([&] { ++plainSuccesses; }, [&](const ExceptionPtr&) { ++errors; });
    Result<>::Success().IfSuccess([&] { ++plainSuccesses; });
    EXPECT_EQ(plainSuccesses, 2);
    EXPECT_EQ(errors, 0);
}

TEST(Result, TextForms) {
    EXPECT_EQ(Result<>::Success().ToString(), "Result: IsSuccessful=True Exception=null");
    EXPECT_EQ(Result<std::optional<std::string>>::Success(std::nullopt).ToString(),
              "Result: IsSuccessful=True, Exception={ null }, Value={ null }");
    EXPECT_EQ(Result<std::string>::Success("abc").ToString(),
              "Result: IsSuccessful=True, Exception={ null }, Value={ abc }");
    EXPECT_EQ(Result<bool>::Success(true).ToString(), "Result: IsSuccessful=True, Exception={ null }, Value={ True }");

    const auto inner = MakeException<Exception>("inner");
    const auto e = MakeException<Exception>("outer", inner);
    EXPECT_EQ(Result<>::Error(e).ToString(),
              "Result: IsSuccessful=False Exception=Orvane::Platform::Exception: outer ---> "
              "Orvane::Platform::Exception: inner");
    // A record with no text form of its own prints its qualified type name.
    const std::string linked = Result<deeplinks::DeepLink>::Success({"x"}).ToString();
    EXPECT_NE(linked.find("Value={ (anonymous namespace)::deeplinks::DeepLink }"), std::string::npos) << linked;
    EXPECT_EQ(Result<int>::Error(e).ToString().find("Value={ 0 }") != std::string::npos, true);
}

}  // namespace
