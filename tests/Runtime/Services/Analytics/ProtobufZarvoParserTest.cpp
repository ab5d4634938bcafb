/*
 * Checks how the parser turns protobuf messages into an event name and an ordered list of text
 * parameters. The schemas are text descriptors that the fixture builds into its own pool, from
 * which a dynamic factory creates messages that are filled from text format. The parser therefore
 * works on such messages through descriptors and reflection, with no generated class for them. A
 * few tests look at a whole purchase record and at null or default input, and a parameterised
 * table covers the field kinds one by one.
 */
#include "Runtime/Services/Analytics/ProtobufZarvoParser.h"

#include <gtest/gtest.h>

#include <memory>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/struct.pb.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/timestamp.pb.h>

namespace {

namespace pb = google::protobuf;
using Orvane::Platform::Analytics::AnalyticsParameters;
using Orvane::Platform::Analytics::ProtobufZarvoParser;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The store's purchase record and a message with one field of every kind the parser renders,
// built at run time so the test needs no generated code of its own.
constexpr const char* kSchema[] = {
    R"(name: "catalog/modules/wallet/wallet_currency.proto" package: "catalog.modules.wallet" syntax: "proto3"
       message_type { name: "WalletCurrency"
         field { name: "currency_type" number: 1 label: LABEL_OPTIONAL type: TYPE_STRING }
         field { name: "amount" number: 2 label: LABEL_OPTIONAL type: TYPE_INT64 } })",
    R"(name: "catalog/modules/inventory/item.proto" package: "catalog.modules.inventory" syntax: "proto3"
       message_type { name: "Item"
         field { name: "item_id" number: 1 label: LABEL_OPTIONAL type: TYPE_STRING }
         field { name: "amount" number: 2 label: LABEL_OPTIONAL type: TYPE_INT64 }
         field { name: "custom_fields" number: 3 label: LABEL_OPTIONAL type: TYPE_STRING } })",
    R"(name: "catalog/modules/shared/content.proto" package: "catalog.modules.shared" syntax: "proto3"
       dependency: "catalog/modules/wallet/wallet_currency.proto" dependency: "catalog/modules/inventory/item.proto"
       message_type { name: "Content"
         field { name: "currencies" number: 1 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: ".catalog.modules.wallet.WalletCurrency" }
         field { name: "items" number: 2 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: ".catalog.modules.inventory.Item" } })",
    R"(name: "catalog/modules/store/purchase_info.proto" package: "catalog.modules.store" syntax: "proto3"
       dependency: "catalog/modules/shared/content.proto" dependency: "catalog/modules/wallet/wallet_currency.proto"
       message_type { name: "PurchaseInfo"
         field { name: "product_id" number: 1 label: LABEL_OPTIONAL type: TYPE_STRING }
         field { name: "purchase_id" number: 2 label: LABEL_OPTIONAL type: TYPE_STRING }
         field { name: "sku" number: 3 label: LABEL_OPTIONAL type: TYPE_STRING }
         field { name: "transaction_id" number: 4 label: LABEL_OPTIONAL type: TYPE_STRING }
         field { name: "content" number: 5 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".catalog.modules.shared.Content" }
         field { name: "currency_cost" number: 6 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".catalog.modules.wallet.WalletCurrency" }
         field { name: "sku_reference_price" number: 7 label: LABEL_OPTIONAL type: TYPE_DOUBLE } })",
    R"(name: "analytics/sample.proto" package: "analytics.test" syntax: "proto3"
       dependency: "google/protobuf/timestamp.proto" dependency: "google/protobuf/struct.proto"
       enum_type { name: "Kind" value { name: "KIND_NONE" number: 0 } value { name: "KIND_GEMS" number: 2 } }
       message_type { name: "Inner"
         field { name: "at" number: 1 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".google.protobuf.Timestamp" }
         field { name: "n" number: 2 label: LABEL_OPTIONAL type: TYPE_INT32 }
         field { name: "s" number: 3 label: LABEL_OPTIONAL type: TYPE_STRING }
         field { name: "kind" number: 4 label: LABEL_OPTIONAL type: TYPE_ENUM type_name: ".analytics.test.Kind" }
         field { name: "blob" number: 5 label: LABEL_OPTIONAL type: TYPE_BYTES }
         field { name: "flag" number: 6 label: LABEL_OPTIONAL type: TYPE_BOOL }
         field { name: "big" number: 7 label: LABEL_OPTIONAL type: TYPE_INT64 } }
       message_type { name: "Sample"
         field { name: "ratio" number: 9 label: LABEL_OPTIONAL type: TYPE_DOUBLE }
         field { name: "flag" number: 1 label: LABEL_OPTIONAL type: TYPE_BOOL }
         field { name: "tags" number: 2 label: LABEL_REPEATED type: TYPE_STRING }
         field { name: "counts" number: 3 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: ".analytics.test.Sample.CountsEntry" }
         field { name: "at" number: 4 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".google.protobuf.Timestamp" }
         field { name: "inner" number: 5 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".analytics.test.Inner" }
         field { name: "blob" number: 6 label: LABEL_OPTIONAL type: TYPE_BYTES }
         field { name: "kind" number: 7 label: LABEL_OPTIONAL type: TYPE_ENUM type_name: ".analytics.test.Kind" }
         field { name: "extra" number: 8 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".google.protobuf.Struct" }
         field { name: "f" number: 10 label: LABEL_OPTIONAL type: TYPE_FLOAT }
         field { name: "numbers" number: 11 label: LABEL_REPEATED type: TYPE_INT32 }
         field { name: "names" number: 12 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: ".analytics.test.Sample.NamesEntry" }
         field { name: "u" number: 13 label: LABEL_OPTIONAL type: TYPE_UINT64 }
         field { name: "inners" number: 14 label: LABEL_REPEATED type: TYPE_MESSAGE type_name: ".analytics.test.Inner" }
         nested_type { name: "CountsEntry" options { map_entry: true }
           field { name: "key" number: 1 label: LABEL_OPTIONAL type: TYPE_STRING }
           field { name: "value" number: 2 label: LABEL_OPTIONAL type: TYPE_INT64 } }
         nested_type { name: "NamesEntry" options { map_entry: true }
           field { name: "key" number: 1 label: LABEL_OPTIONAL type: TYPE_INT32 }
           field { name: "value" number: 2 label: LABEL_OPTIONAL type: TYPE_STRING } } })",
};

class ProtobufZarvoParserTest : public ::testing::Test {
protected:
    // Runs for each test, table cases included, so every test builds its own set of descriptors.
    void SetUp() override {
        // The well-known types come from the generated pool beneath ours.
        pb::Timestamp::descriptor();
        // Asking for the descriptors ties the generated Timestamp and Struct code into the program
        // and makes sure they are registered before the sample schema imports them.
        pb::Struct::descriptor();
        // The order of kSchema matters: a file can be built only after the files it depends on, so
        // currency and item come before content, and content before the purchase record.
        for (const char* text : kSchema) {
            pb::FileDescriptorProto file;
            ASSERT_TRUE(pb::TextFormat::ParseFromString(text, &file)) << text;
            // BuildFile returns null when a schema is invalid or an import is not found. The
            // assertion stops SetUp there and names the file.
            ASSERT_NE(pool.BuildFile(file), nullptr) << file.name();
        }
        // For types that come from the generated pool the factory now returns the compiled
        // classes. Timestamp and Struct fields inside dynamic messages are then real Timestamp and
        // Struct objects and not dynamic look-alikes.
        factory.SetDelegateToGeneratedFactory(true);
    }

    // A message of the named type filled from its text form.
    std::unique_ptr<pb::Message> Make(const std::string& type, const std::string& text) {
        // The name is the full one with its package and without a leading dot, such as
        // "analytics.test.Sample".
        const pb::Descriptor* descriptor = pool.FindMessageTypeByName(type);
        EXPECT_NE(descriptor, nullptr) << type;
        // The prototype belongs to the factory, and New() makes a separate message that the caller
        // owns. That message must be gone before the factory is destroyed, which holds as long as
        // it stays local to a test.
        std::unique_ptr<pb::Message> message(factory.GetPrototype(descriptor)->New());
        // The input is protobuf text format, where a field can be named with its default value, as
        // in "flag: false". The tests use this to show that a written default is still left out.
        EXPECT_TRUE(pb::TextFormat::ParseFromString(text, message.get())) << text;
        return message;
    }
    // Returns the parameters in the map's iteration order, so comparing with a list of pairs also
    // checks their order.
    Pairs Parameters(const std::string& type, const std::string& text) {
        auto message = Make(type, text);
        const AnalyticsParameters map = ProtobufZarvoParser::ToStringMap(message.get());
        return Pairs(map.begin(), map.end());
    }
    // Shorthand for the message that has one field of each kind.
    Pairs Sample(const std::string& text) { return Parameters("analytics.test.Sample", text); }

    // Layered on the generated pool: a name not found here is looked up there, which is how the
    // imports of timestamp.proto and struct.proto resolve.
    pb::DescriptorPool pool{pb::DescriptorPool::generated_pool()};
    // Declared after the pool because it uses the pool's descriptors. Members are destroyed in
    // reverse order, so the factory and its message types go first.
    pb::DynamicMessageFactory factory{&pool};
};

TEST_F(ProtobufZarvoParserTest, PurchaseInfoGivesFiveEntriesInFieldOrder) {
    // Of the seven fields, purchase_id is blank and transaction_id is not set, which leaves five
    // entries.
    auto info = Make("catalog.modules.store.PurchaseInfo",
                     R"(product_id: "p1" purchase_id: "" sku: "s1"
                        content { currencies { currency_type: "gold" amount: 50 } }
                        currency_cost { currency_type: "gold" amount: 100 }
                        sku_reference_price: 4.99)");
    EXPECT_EQ(ProtobufZarvoParser::GetProtoName(info.get()), "catalog.modules.store.PurchaseInfo");
    // A nested message becomes a single parameter holding JSON text, as with content and its list
    // of currencies. Its 64-bit amounts are bare numbers there, whereas the standard protobuf JSON
    // form would put them in quotes.
    const AnalyticsParameters map = ProtobufZarvoParser::ToStringMap(info.get());
    EXPECT_EQ(Pairs(map.begin(), map.end()),
              (Pairs{{"product_id", "p1"},
                     {"sku", "s1"},
                     {"content", R"({"currencies":[{"currency_type":"gold","amount":50}]})"},
                     {"currency_cost", R"({"currency_type":"gold","amount":100})"},
                     {"sku_reference_price", "4.99"}}));
}

TEST_F(ProtobufZarvoParserTest, NullOrAllDefaultMessagesGiveNothing) {
    // Null is accepted by both functions and gives a blank name and an empty map.
    EXPECT_EQ(ProtobufZarvoParser::GetProtoName(nullptr), "");
    EXPECT_TRUE(ProtobufZarvoParser::ToStringMap(nullptr).empty());
    // Each field is written out with its default value, and the result is still empty. In proto3
    // such plain fields do not record that they were set.
    EXPECT_TRUE(Sample("flag: false ratio: 0 kind: KIND_NONE blob: \"\" f: 0").empty());
    EXPECT_TRUE(Parameters("catalog.modules.store.PurchaseInfo", "").empty());
}

// One row of the table below: a Sample in text format and the exact parameters it must give.
struct Case {
    // Becomes the last part of the test's name, so it has to be unique in the table and may hold
    // only letters, digits and underscores.
    const char* name;
    const char* text;
    Pairs expected;
};

// Adds the table parameter to the fixture, so that the cases share its pool, factory and helpers.
class ProtobufZarvoParserCases : public ProtobufZarvoParserTest, public ::testing::WithParamInterface<Case> {};

// Each row runs as a test of its own with a new fixture, so one failing row does not hide the
// others.
TEST_P(ProtobufZarvoParserCases, RendersEachKindOfField) { EXPECT_EQ(Sample(GetParam().text), GetParam().expected); }

// Defaults are skipped as message fields but kept as list elements and map values, hence "[1,0,2]"
// and {"k":0}. A nested message that is present gives "{}" even when all its fields are default.
// Texts, enum names, timestamps and bytes are bare at the top level and quoted inside nested text;
// bytes are base64, so "hi" gives "aGk=". Integer map keys sort as numbers, putting 5 before 10,
// where text order would reverse them. Fields follow their numbers, not their declaration: flag is
// 1 and ratio 9, although ratio is declared first.
INSTANTIATE_TEST_SUITE_P(
    Table, ProtobufZarvoParserCases,
    ::testing::Values(
        Case{"true_bool", "flag: true", {{"flag", "true"}}},
        Case{"list_of_texts", R"(tags: "a" tags: "b")", {{"tags", R"(["a","b"])"}}},
        Case{"list_keeps_defaults", "numbers: 1 numbers: 0 numbers: 2", {{"numbers", "[1,0,2]"}}},
        Case{"map_value", R"(counts { key: "k" value: 5 })", {{"counts", R"({"k":5})"}}},
        Case{"map_keeps_zero", R"(counts { key: "k" value: 0 })", {{"counts", R"({"k":0})"}}},
        Case{"map_by_key_order", R"(names { key: 10 value: "y" } names { key: 5 value: "x" })",
             {{"names", R"({"5":"x","10":"y"})"}}},
        Case{"nested_all_default", "inner { n: 0 }", {{"inner", "{}"}}},
        Case{"nested_skips_defaults", R"(inner { n: 3 s: "" flag: false big: 9000000000 })",
             {{"inner", R"({"n":3,"big":9000000000})"}}},
        Case{"nested_quotes_texts_enums_bytes", R"(inner { s: "x" kind: KIND_GEMS blob: "hi" flag: true })",
             {{"inner", R"({"s":"x","kind":"KIND_GEMS","blob":"aGk=","flag":true})"}}},
        Case{"top_level_timestamp", "at { seconds: 1714564800 }", {{"at", "2024-05-01T12:00:00Z"}}},
        Case{"nested_timestamp", "inner { at { seconds: 1714564800 } }", {{"inner", R"({"at":"2024-05-01T12:00:00Z"})"}}},
        Case{"top_level_plain_texts", R"(blob: "hi" kind: KIND_GEMS)", {{"blob", "aGk="}, {"kind", "KIND_GEMS"}}},
        Case{"undeclared_enum_number", "kind: 7", {{"kind", "7"}}},
        Case{"double_tenth", "ratio: 0.1", {{"ratio", "0.1"}}},
        Case{"whole_double", "ratio: 5.0", {{"ratio", "5"}}},
        Case{"float_tenth", "f: 0.1", {{"f", "0.1"}}},
        // round-trip form, where a plain "{0}" would show 15 or 7 digits
        Case{"double_round_trip", "ratio: 0.30000000000000004", {{"ratio", "0.30000000000000004"}}},
        Case{"float_round_trip", "f: 15.000001", {{"f", "15.000001"}}},
        Case{"unsigned_64", "u: 18446744073709551615", {{"u", "18446744073709551615"}}},
        Case{"struct_as_json", R"(extra { fields { key: "a" value { number_value: 1 } } })", {{"extra", R"({"a":1})"}}},
        Case{"list_of_messages", "inners { n: 1 } inners { }", {{"inners", R"([{"n":1},{}])"}}},
        Case{"quote_not_escaped", R"(inner { s: "a\"b" })", {{"inner", R"({"s":"a"b"})"}}},
        Case{"field_number_order", "ratio: 2 flag: true", {{"flag", "true"}, {"ratio", "2"}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
