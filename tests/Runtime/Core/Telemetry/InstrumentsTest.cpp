/*
 * Covers the telemetry instruments and the PlatformMetrics registry that creates them. Values
 * recorded with tags collect into data points, one per ordered tag set, and an export through
 * GetOpenTelemetryMetric hands the points over and empties the instrument; the tests therefore
 * keep an export in a variable when they check several parts of it. The clock is fixed, so
 * exported times can be compared exactly. Tags are sanitized and limited in length before use, and
 * a tag may not repeat one already fixed on the instrument or registry.
 */
#include "Runtime/Core/Telemetry/Instruments.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "Runtime/Core/Telemetry/PlatformMetrics.h"
#include "engine/loop/Clock.h"
#include "tests/support/IdentificationStub.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingLogger.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::Telemetry;
using Serialization::Gauge;
using Serialization::Histogram;
using Serialization::Sum;

class InstrumentsTest : public ::testing::Test {
protected:
    // Milliseconds, whereas exported times are nanoseconds; hence the factor 1000000 in the
    // expectations.
    void SetUp() override { engine::Clock::SetNowForTests(1766700000123); }
    void TearDown() override { engine::Clock::ResetForTests(); }

    // Exports the instrument and casts the result to the expected kind. This consumes the
    // collected points, so a second call sees only what was recorded in between. EXPECT is used
    // because ASSERT does not compile in a function that returns a value.
    template <class Type>
    static std::shared_ptr<Type> Export(IInstrumentBase& instrument) {
        auto metric = instrument.GetOpenTelemetryMetric();
        auto type = std::dynamic_pointer_cast<Type>(metric->MetricType);
        EXPECT_NE(type, nullptr);
        return type;
    }
    // Joins the attributes in their given order, so that a comparison also checks the order; a
    // missing key or value shows as "?".
    static std::string AttributeText(const std::vector<Serialization::Attribute>& attributes) {
        std::string out;
        for (const auto& a : attributes) out += a.Key.value_or("?") + "=" + a.Value.StringValue.value_or("?") + ";";
        return out;
    }
};

TEST_F(InstrumentsTest, CounterSumsPerTagSetAndTagOrderMakesAnotherPoint) {
    DeltaAggregationCounter counter("c", "d", "", {{"game_id", "P"}});
    counter.Add(2, TelemetryTags{{"a", "1"}, {"b", "2"}});
    counter.Add(2, TelemetryTags{{"a", "1"}, {"b", "2"}});
    // The same tags in another order form a separate point: the first two calls add up to 4, this
    // one stays at 2.
    counter.Add(2, TelemetryTags{{"b", "2"}, {"a", "1"}});
    auto sum = Export<Sum>(counter);
    ASSERT_EQ(sum->DataPoints.size(), 2u);
    EXPECT_EQ(sum->DataPoints[0].AsDouble, 4);
    EXPECT_EQ(sum->DataPoints[1].AsDouble, 2);
    // The instrument's own tags come before those of the call, and "P" has been lowered to "p" by
    // sanitizing.
    EXPECT_EQ(AttributeText(sum->DataPoints[0].Attributes), "game_id=p;a=1;b=2;");
    // The LL suffix keeps the product in 64 bits, where about 1.77e18 still fits.
    EXPECT_EQ(sum->DataPoints[0].StartTimeUnixNano, 1766700000123LL * 1000000);
    EXPECT_EQ(sum->Temporality, Serialization::AggregationTemporality::Delta);
    EXPECT_TRUE(sum->IsMonotonic);
}

TEST_F(InstrumentsTest, CounterWrapsAt32Bits) {
    DeltaAggregationCounter counter("c", "", "", {});
    counter.Add(std::numeric_limits<std::int32_t>::max());
    counter.Add(1);
    // The sum is kept as a 32-bit integer: 2147483647 + 1 becomes -2147483648, and only the
    // exported value is a double.
    EXPECT_EQ(Export<Sum>(counter)->DataPoints.at(0).AsDouble, std::numeric_limits<std::int32_t>::min());
}

TEST_F(InstrumentsTest, GaugeKeepsTheLastValue) {
    DeltaAggregationGauge gauge("g", "", "", {});
    gauge.Set(5, TelemetryTags{{"k", "v"}});
    engine::Clock::AdvanceForTests(7);
    gauge.Set(3, TelemetryTags{{"k", "v"}});
    auto exported = Export<Gauge>(gauge);
    ASSERT_EQ(exported->DataPoints.size(), 1u);
    EXPECT_EQ(exported->DataPoints[0].AsDouble, 3);
    // The point's time moves to the latest Set, 123 + 7 = 130 in the last digits, while its start
    // time stays at the first one.
    EXPECT_EQ(exported->DataPoints[0].TimeUnixNano, 1766700000130LL * 1000000);
    EXPECT_EQ(exported->DataPoints[0].StartTimeUnixNano, 1766700000123LL * 1000000);
}

TEST_F(InstrumentsTest, HistogramSortsBoundsAndBucketsByUpperBound) {
    // Bounds are given in descending order on purpose; the export must list them ascending with
    // the bucket counts to match.
    DeltaAggregationHistogram histogram("h", "", "ms", {}, std::vector<double>{100, 10});
    for (double v : {5.0, 10.0, 50.0, 100.0, 1000.0}) histogram.Observe(v);
    auto exported = Export<Histogram>(histogram);
    ASSERT_EQ(exported->DataPoints.size(), 1u);
    const auto& p = exported->DataPoints[0];
    // Upper bounds are inclusive: 5 and 10 fall in the first bucket, 50 and 100 in the second, and
    // 1000 in the extra one above the last bound. Two bounds thus make three buckets.
    EXPECT_EQ(p.BucketCounts, (std::vector<std::int32_t>{2, 2, 1}));
    EXPECT_EQ(p.ExplicitBounds, (std::vector<double>{10, 100}));
    EXPECT_EQ(p.Count, 5);
    EXPECT_DOUBLE_EQ(p.Sum, 1165);
    EXPECT_DOUBLE_EQ(p.Min, 5);
    EXPECT_DOUBLE_EQ(p.Max, 1000);
    EXPECT_EQ(p.Flags, 1);
}

TEST_F(InstrumentsTest, HistogramWithoutBoundsHasOneBucket) {
    DeltaAggregationHistogram histogram("h", "", "", {});
    histogram.Observe(-3);
    histogram.Observe(1e9);
    // With no bounds, the single bucket takes any value, negative or huge.
    EXPECT_EQ(Export<Histogram>(histogram)->DataPoints.at(0).BucketCounts, (std::vector<std::int32_t>{2}));
}

TEST_F(InstrumentsTest, ExportEmptiesTheInstrumentAndKeepsDirtyToTheCaller) {
    DeltaAggregationCounter counter("c", "", "", {});
    // A new instrument starts out dirty, before anything is recorded.
    EXPECT_TRUE(counter.IsDirty());
    counter.Add(1);
    EXPECT_EQ(Export<Sum>(counter)->DataPoints.size(), 1u);
    // Exporting empties the points but leaves the flag alone; the caller clears it, and the next
    // Add sets it again.
    counter.SetIsDirty(false);
    EXPECT_TRUE(Export<Sum>(counter)->DataPoints.empty());
    EXPECT_FALSE(counter.IsDirty());
    counter.Add(1);
    EXPECT_TRUE(counter.IsDirty());
}

TEST_F(InstrumentsTest, CallTagRepeatingAnInstrumentTagFailsAndRecordsNothing) {
    DeltaAggregationCounter counter("c", "", "", {{"platform", "Android"}});
    // Cleared first, because a new instrument is dirty anyway and the check after the throw would
    // mean nothing.
    counter.SetIsDirty(false);
    EXPECT_THROW(counter.Add(1, TelemetryTags{{"platform", "x"}}), std::invalid_argument);
    EXPECT_FALSE(counter.IsDirty());
    EXPECT_TRUE(Export<Sum>(counter)->DataPoints.empty());
    counter.Add(1);  // the lock was released
}

TEST_F(InstrumentsTest, TagsAreSanitizedAndTooLongOnesDroppedWithAWarning) {
    LogCapture log;
    DeltaAggregationCounter counter("c", "", "", {});
    const std::string longValue(200, 'v');  // "k" + 200 = 201 characters; "ok" + 198 = 200 passes
    counter.Add(1, TelemetryTags{{"Status Code", "Not Found!"}, {"k", longValue}, {"ok", std::string(198, 'w')}});
    // Repeats the same tags: the point is reused, and the warning about the dropped tag is
    // expected only once for both calls.
    counter.Add(1, TelemetryTags{{"Status Code", "Not Found!"}, {"k", longValue}, {"ok", std::string(198, 'w')}});
    auto sum = Export<Sum>(counter);
    ASSERT_EQ(sum->DataPoints.at(0).Attributes.size(), 2u);
    EXPECT_EQ(sum->DataPoints[0].Attributes[0].Key, "status_code");
    EXPECT_EQ(sum->DataPoints[0].Attributes[0].Value.StringValue, "not_found_");
    EXPECT_EQ(sum->DataPoints[0].Attributes[1].Key, "ok");
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"Ignoring invalid tag k with value " + longValue +
                                                        ", errors found: should have at most 200 characters."}));
}

TEST_F(InstrumentsTest, TagsAreSanitizedAndMeasuredPerCharacterNotPerByte) {
    struct Case {
        std::string raw, sanitized;
    } cases[] = {{"Café Ü", "caf___"},  // one "_" per accented character
                 {"ÉTÉ", "_t_"},
                 {"日本", "__"},
                 {"a\U0001F600b", "a__b"}};  // beyond U+FFFF: two UTF-16 units
    // Each character outside the permitted set becomes one underscore, not one per byte: "ÉTÉ" has
    // 5 bytes but gives the 3 characters of "_t_".
    for (const auto& c : cases) EXPECT_EQ(Helpers::SanitizeTag(c.raw), c.sanitized) << c.raw;

    const auto accented = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += "é";  // two bytes each
        return text;
    };
    LogCapture log;
    DeltaAggregationCounter counter("c", "", "", {});
    counter.Add(1, TelemetryTags{{"ré", accented(198)}});  // 200 characters (398 bytes) pass
    counter.Add(1, TelemetryTags{{"k", accented(200)}});   // 201 characters do not
    auto sum = Export<Sum>(counter);
    ASSERT_EQ(sum->DataPoints.size(), 2u);
    ASSERT_EQ(sum->DataPoints[0].Attributes.size(), 1u);
    EXPECT_EQ(sum->DataPoints[0].Attributes[0].Key, "r_");
    EXPECT_EQ(sum->DataPoints[0].Attributes[0].Value.StringValue, std::string(198, '_'));
    // Dropping the tag does not drop the value, which is recorded in a point without attributes.
    EXPECT_TRUE(sum->DataPoints[1].Attributes.empty());
    // The message quotes the value after sanitizing, hence 200 underscores in place of the
    // accented letters.
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"Ignoring invalid tag k with value " + std::string(200, '_') +
                                                        ", errors found: should have at most 200 characters."}));
}

TEST_F(InstrumentsTest, HelpersBuildNames) {
    struct Case {
        std::string name, unit, full;
    } cases[] = {{"", "ms", "ms"}, {"a", " ", "a"}, {" ", "", ""}, {"a.b", "ms", "a.b_ms"}};
    // The underscore joins name and unit only when both are present; a blank part is left out, so
    // "a" with a blank unit stays "a".
    for (const auto& c : cases) EXPECT_EQ(Helpers::GetMetricFullName(c.name, c.unit), c.full) << c.name;
    // Metric names keep the dot but lose hyphen, slash and space, and the final space and "é" give
    // two underscores. Tags, checked next, keep hyphen and slash as well.
    EXPECT_EQ(Helpers::SanitizeMetricName("Orvane.SDK-Build/Time é"), "orvane.sdk_build_time__");
    EXPECT_EQ(Helpers::SanitizeTag("A-b/C.d e"), "a-b/c.d_e");
    EXPECT_EQ(Helpers::GetMetricFullyQualifiedName("game", "orvane.platform.sdk.build_time", "ms"),
              "orvane.platform.sdk.build_time_ms");
}

class PlatformMetricsTest : public InstrumentsTest {
protected:
    // Must stay declared before metrics: members are initialized in declaration order, and the
    // registry takes this object in its constructor.
    std::shared_ptr<IdentificationStub> identification = [] {
        auto id = std::make_shared<IdentificationStub>();
        id->gameTokenId = "G1";
        return id;
    }();
    PlatformMetrics metrics{identification, PlatformType::Android, PlatformEnvironment::Production,
                            TelemetryTags{{"team", "core"}}};
};

TEST_F(PlatformMetricsTest, InstrumentsCarryGlobalThenCreationTagsAndTheFullName) {
    auto histogram = metrics.CreateHistogram("orvane.platform.sdk.build_time", "the build time", "ms",
                                             TelemetryTags{{"stage", "boot"}});
    histogram->Observe(12);
    auto list = metrics.GetInstrumentList();
    ASSERT_EQ(list.size(), 1u);
    // The unit given at creation is appended to the name, turning build_time and ms into
    // build_time_ms.
    EXPECT_EQ(list[0]->Name(), "orvane.platform.sdk.build_time_ms");
    auto metric = list[0]->GetOpenTelemetryMetric();
    auto type = std::dynamic_pointer_cast<Histogram>(metric->MetricType);
    // Fixes the order: the built-in global tags, then the extra tags given to the registry, then
    // those given at creation.
    EXPECT_EQ(AttributeText(type->DataPoints.at(0).Attributes),
              "game_id=g1;sdk_environment=production;platform=android;team=core;stage=boot;");
}

TEST_F(PlatformMetricsTest, SameNameReturnsTheSameInstrumentAnotherKindFails) {
    auto counter = metrics.CreateCounter("orvane.x", "first");
    // The lookup goes by the name alone: a different description or unit neither creates a second
    // counter nor fails.
    EXPECT_EQ(metrics.CreateCounter("orvane.x", "second", "ms"), counter);
    try {
        metrics.CreateGauge("orvane.x");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "[Telemetry] Cannot create a different metric of type `DeltaAggregationGauge` with the same "
                     "name as an existing metric");
    }
    EXPECT_THROW(metrics.CreateHistogram("orvane.x", "", ""), std::invalid_argument);
    metrics.CreateGauge("orvane.y");
    // Just the counter and the gauge orvane.y; the two refused creations left nothing behind.
    EXPECT_EQ(metrics.GetInstrumentList().size(), 2u);
    EXPECT_EQ(metrics.GetCounterList(), (std::vector<std::shared_ptr<ICounter>>{counter}));
}

TEST_F(PlatformMetricsTest, GlobalTagCannotBeRepeated) {
    try {
        metrics.CreateCounter("c", "", "", TelemetryTags{{"game_id", "x"}});
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "[Telemetry] Cannot add tag `game_id` since it is a default global tag");
    }
    // The tag conflict is found before registration, so the failed counter does not appear in the
    // list.
    EXPECT_TRUE(metrics.GetInstrumentList().empty());
    // The extra tags of the constructor are held to the same rule, here against the built-in
    // platform tag.
    EXPECT_THROW(PlatformMetrics(identification, PlatformType::Linux, PlatformEnvironment::Production,
                                 TelemetryTags{{"platform", "x"}}),
                 std::invalid_argument);
}

TEST(TelemetryJsonTest, CounterMetricHasTheOtlpShape) {
    // A plain TEST has no fixture to fix the clock, so it is set here and reset once the metric
    // has been exported and converted.
    engine::Clock::SetNowForTests(2000);
    DeltaAggregationCounter counter("orvane.c", "desc", "", {{"k", "v"}});
    counter.Add(3);
    nlohmann::ordered_json j = *counter.GetOpenTelemetryMetric();
    engine::Clock::ResetForTests();
    // Compares the whole text, including key order. The 2000 ms of the clock appear as 2000000000
    // ns, delta temporality as 1, and the value as 3 without a fraction.
    EXPECT_EQ(j.dump(),
              R"({"description":"desc","name":"orvane.c","unit":"","sum":{"aggregationTemporality":1,"dataPoints":[)"
              R"({"asDouble":3,"attributes":[{"key":"k","value":{"stringValue":"v"}}],)"
              R"("startTimeUnixNano":2000000000,"timeUnixNano":2000000000}],"isMonotonic":true}})");
}

}  // namespace
