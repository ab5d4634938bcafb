// The store's and wallet's analytics event messages: their names are event ids and their field
// names event parameters, so both are checked letter for letter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>

#include "catalog/modules/inventory/item.pb.h"
#include "catalog/modules/shared/content.pb.h"
#include "catalog/modules/store/buy_product_attempted.pb.h"
#include "catalog/modules/store/buy_product_failed.pb.h"
#include "catalog/modules/store/buy_product_started.pb.h"
#include "catalog/modules/store/buy_product_succeeded.pb.h"
#include "catalog/modules/store/claim_product_order_failed.pb.h"
#include "catalog/modules/store/claim_product_order_started.pb.h"
#include "catalog/modules/store/claim_product_order_succeeded.pb.h"
#include "catalog/modules/store/concurrent_iap_not_allowed.pb.h"
#include "catalog/modules/store/create_intention_to_buy_failed.pb.h"
#include "catalog/modules/store/create_intention_to_buy_succeeded.pb.h"
#include "catalog/modules/store/iap_initialization_failed.pb.h"
#include "catalog/modules/store/iap_initialization_succeeded.pb.h"
#include "catalog/modules/store/iap_started.pb.h"
#include "catalog/modules/store/iap_store_failed.pb.h"
#include "catalog/modules/store/iap_succeeded.pb.h"
#include "catalog/modules/store/initialize_iap.pb.h"
#include "catalog/modules/store/purchase_info.pb.h"
#include "catalog/modules/store/store_content_updated.pb.h"
#include "catalog/modules/wallet/convert_currency.pb.h"
#include "catalog/modules/wallet/currencies_balance.pb.h"
#include "catalog/modules/wallet/earn_currency.pb.h"
#include "catalog/modules/wallet/spend_currency.pb.h"
#include "catalog/modules/wallet/transaction.pb.h"
#include "catalog/modules/wallet/wallet_currency.pb.h"
#include "protocol/MessageFamily.h"
#include "tests/protocol/Hex.h"

namespace {

namespace pb = google::protobuf;
namespace store = catalog::modules::store;
namespace wallet = catalog::modules::wallet;

// A table of expected schemas is compared with the descriptors that the generated message classes
// carry, so that a renamed message, a moved file, a changed import or a renumbered field shows up
// as a failed row. Schemas() builds the table once, Fields() turns a descriptor into one line of
// text, and the first test walks the rows and compares the two. The remaining tests cover what
// descriptors do not show: the bytes of repeated and nested fields, and whether copies are
// independent, equal and alike in hash.
struct Schema {
    // Points at a descriptor owned by the protobuf runtime, which the row must not delete. It is
    // the actual side of the comparison; the members below are the expected side.
    const pb::Descriptor* message;
    const char* fullName;
    // The path as the runtime registered it, relative to the proto root. Other files import the
    // schema under this same path.
    const char* file;
    // Paths of the directly imported files in import order. An order different from the .proto
    // file's fails the comparison, even if the set of files is the same.
    std::vector<std::string> imports;
    const char* fields;  // "number name type" per field, in number order
};

// "1 id string, 2 items repeated catalog.modules.inventory.Item".
std::string Fields(const pb::Descriptor* message) {
    // Stays empty for a message without fields.
    std::string out;
    // Walks the fields by declaration index, not by number. The text is in number order when the
    // schema declares its fields that way, so moving a declaration changes the result even if its
    // number stays.
    for (int i = 0; i < message->field_count(); ++i) {
        const pb::FieldDescriptor* f = message->field(i);
        // The separator goes in front of all but the first field, so the text has no trailing
        // comma to allow for in the table.
        if (!out.empty()) out += ", ";
        out += std::to_string(f->number()) + " " + f->name() + " ";
        // Without this word a list and a single value of the same type would give the same text.
        if (f->is_repeated()) out += "repeated ";
        // message_type() is null for a scalar field, which then gives its plain type name such as
        // "int64". For a message field type_name() would say just "message", so the full name is
        // taken instead: field 6 of PurchaseInfo gives "6 currency_cost
        // catalog.modules.wallet.WalletCurrency".
        out += f->message_type() ? f->message_type()->full_name() : f->type_name();
    }
    return out;
}

// These four paths are shared by the rows that import them. The tests call Schemas() after
// namespace-scope objects are initialised, so the strings are ready when they are copied into the
// rows.
const std::string kItem = "catalog/modules/inventory/item.proto";
const std::string kCurrency = "catalog/modules/wallet/wallet_currency.proto";
const std::string kContent = "catalog/modules/shared/content.proto";
const std::string kTransaction = "catalog/modules/wallet/transaction.proto";

// Built on first use: descriptors are asked for only once the runtime has registered the files.
const std::vector<Schema>& Schemas() {
    // A static inside the function is initialised on the first call and kept for later ones. A new
    // event message needs a row here to be covered, because the test walks this table and does not
    // search the runtime for messages.
    static const std::vector<Schema> schemas{
        {catalog::modules::inventory::Item::descriptor(), "catalog.modules.inventory.Item",
         "catalog/modules/inventory/item.proto", {},
         "1 item_id string, 2 amount int64, 3 custom_fields string"},
        {wallet::WalletCurrency::descriptor(), "catalog.modules.wallet.WalletCurrency",
         "catalog/modules/wallet/wallet_currency.proto", {},
         "1 currency_type string, 2 amount int64"},
        {catalog::modules::shared::Content::descriptor(), "catalog.modules.shared.Content",
         "catalog/modules/shared/content.proto", {kItem, kCurrency},
         "1 currencies repeated catalog.modules.wallet.WalletCurrency, "
         "2 items repeated catalog.modules.inventory.Item"},
        {store::BuyProductAttempted::descriptor(), "catalog.modules.store.BuyProductAttempted",
         "catalog/modules/store/buy_product_attempted.proto", {},
         "1 purchase_id string, 2 product_id string, 3 placement string"},
        {store::BuyProductStarted::descriptor(), "catalog.modules.store.BuyProductStarted",
         "catalog/modules/store/buy_product_started.proto", {},
         "1 product_id string, 2 sku string, 3 placement string"},
        {store::BuyProductSucceeded::descriptor(), "catalog.modules.store.BuyProductSucceeded",
         "catalog/modules/store/buy_product_succeeded.proto", {},
         "1 purchase_id string, 2 order_id string, 3 product_id string, 4 placement string, "
         "5 converted_currencies bool, 6 suplimentary_iap_product_id string"},
        {store::BuyProductFailed::descriptor(), "catalog.modules.store.BuyProductFailed",
         "catalog/modules/store/buy_product_failed.proto", {},
         "1 purchase_id string, 2 product_id string, 3 placement string, 4 reason string"},
        {store::ClaimProductOrderStarted::descriptor(), "catalog.modules.store.ClaimProductOrderStarted",
         "catalog/modules/store/claim_product_order_started.proto", {},
         "1 order_id string, 2 transaction_id string, 3 product_id string, 4 sku string"},
        {store::ClaimProductOrderSucceeded::descriptor(), "catalog.modules.store.ClaimProductOrderSucceeded",
         "catalog/modules/store/claim_product_order_succeeded.proto", {},
         "1 order_id string, 2 transaction_id string, 3 product_id string, 4 sku string"},
        {store::ClaimProductOrderFailed::descriptor(), "catalog.modules.store.ClaimProductOrderFailed",
         "catalog/modules/store/claim_product_order_failed.proto", {},
         "1 order_id string, 2 transaction_id string, 3 product_id string, 4 sku string, 5 error_reason string, "
         "6 error_code string"},
        {store::ConcurrentIAPNotAllowed::descriptor(), "catalog.modules.store.ConcurrentIAPNotAllowed",
         "catalog/modules/store/concurrent_iap_not_allowed.proto", {},
         "1 product_id string, 2 sku string"},
        {store::CreateIntentionToBuySucceeded::descriptor(), "catalog.modules.store.CreateIntentionToBuySucceeded",
         "catalog/modules/store/create_intention_to_buy_succeeded.proto", {},
         "1 product_id string, 2 sku string"},
        {store::CreateIntentionToBuyFailed::descriptor(), "catalog.modules.store.CreateIntentionToBuyFailed",
         "catalog/modules/store/create_intention_to_buy_failed.proto", {},
         "1 product_id string, 2 sku string, 3 error_reason string, 4 error_code string"},
        {store::InitializeIAP::descriptor(), "catalog.modules.store.InitializeIAP",
         "catalog/modules/store/initialize_iap.proto", {},
         "1 skus repeated string"},
        {store::IAPInitializationSucceeded::descriptor(), "catalog.modules.store.IAPInitializationSucceeded",
         "catalog/modules/store/iap_initialization_succeeded.proto", {},
         ""},
        {store::IAPInitializationFailed::descriptor(), "catalog.modules.store.IAPInitializationFailed",
         "catalog/modules/store/iap_initialization_failed.proto", {},
         "1 error_reason string, 2 error_code string"},
        {store::IAPStarted::descriptor(), "catalog.modules.store.IAPStarted",
         "catalog/modules/store/iap_started.proto", {},
         "1 product_id string, 2 sku string, 3 placement string"},
        {store::IAPSucceeded::descriptor(), "catalog.modules.store.IAPSucceeded",
         "catalog/modules/store/iap_succeeded.proto", {},
         "1 product_id string, 2 sku string, 3 transaction_id string"},
        {store::IAPStoreFailed::descriptor(), "catalog.modules.store.IAPStoreFailed",
         "catalog/modules/store/iap_store_failed.proto", {},
         "1 product_id string, 2 sku string, 3 transaction_id string, 4 error_reason string, "
         "5 error_code string"},
        {store::PurchaseInfo::descriptor(), "catalog.modules.store.PurchaseInfo",
         "catalog/modules/store/purchase_info.proto", {kContent, kCurrency},
         "1 product_id string, 2 purchase_id string, 3 sku string, 4 transaction_id string, "
         "5 content catalog.modules.shared.Content, 6 currency_cost catalog.modules.wallet.WalletCurrency, "
         "7 sku_reference_price double"},
        {store::StoreContentUpdated::descriptor(), "catalog.modules.store.StoreContentUpdated",
         "catalog/modules/store/store_content_updated.proto", {},
         "3 product_ids repeated string"},
        {wallet::Transaction::descriptor(), "catalog.modules.wallet.Transaction",
         "catalog/modules/wallet/transaction.proto", {},
         "1 currency_type string, 2 amount int64, 3 balance int64, 4 kind string"},
        {wallet::EarnCurrency::descriptor(), "catalog.modules.wallet.EarnCurrency",
         "catalog/modules/wallet/earn_currency.proto", {kTransaction},
         "1 earn_transaction catalog.modules.wallet.Transaction"},
        {wallet::SpendCurrency::descriptor(), "catalog.modules.wallet.SpendCurrency",
         "catalog/modules/wallet/spend_currency.proto", {kTransaction},
         "1 spend_transaction catalog.modules.wallet.Transaction"},
        {wallet::ConvertCurrency::descriptor(), "catalog.modules.wallet.ConvertCurrency",
         "catalog/modules/wallet/convert_currency.proto", {kTransaction},
         "1 earn_transaction catalog.modules.wallet.Transaction, "
         "2 spend_transaction catalog.modules.wallet.Transaction"},
        {wallet::CurrenciesBalance::descriptor(), "catalog.modules.wallet.CurrenciesBalance",
         "catalog/modules/wallet/currencies_balance.proto", {kCurrency},
         "1 balances repeated catalog.modules.wallet.WalletCurrency"},
    };
    // Returning a reference to the static is valid for as long as the program runs its tests, and
    // saves copying the table.
    return schemas;
}

// The checks inside the loop are not fatal, so one wrong row does not hide the differences in the
// rows after it.
TEST(EconomyEvents, EachMessageHasItsFullNameFileImportsAndFields) {
    for (const Schema& s : Schemas()) {
        // Adds the message name to failures in this round. Without it a mismatch would not tell
        // which row it belongs to.
        SCOPED_TRACE(s.fullName);
        const pb::FileDescriptor* file = s.message->file();
        // The descriptor's name is a string, so this compares the letters and not the address of
        // the table's literal.
        EXPECT_EQ(s.message->full_name(), s.fullName);
        EXPECT_EQ(file->name(), s.file);
        // Syntax decides field behaviour: under proto3 a plain scalar at its default is not
        // written, which the byte checks in this file rely on.
        EXPECT_EQ(file->syntax(), pb::FileDescriptor::SYNTAX_PROTO3);
        // One message per file. A second one added to an existing file fails here, even if the
        // first is unchanged.
        EXPECT_EQ(file->message_type_count(), 1);
        std::vector<std::string> imports;
        // Collects the direct imports; what those files import in turn is not listed. For
        // PurchaseInfo that gives content.proto and then wallet_currency.proto.
        for (int i = 0; i < file->dependency_count(); ++i) imports.push_back(file->dependency(i)->name());
        EXPECT_EQ(imports, s.imports);
        EXPECT_EQ(Fields(s.message), s.fields);
        // Looks the message up by name in the pool of compiled-in types. The pointers must be
        // identical, so a second descriptor with equal content would not pass.
        EXPECT_EQ(pb::DescriptorPool::generated_pool()->FindMessageTypeByName(s.fullName), s.message);
    }
}

// The message has a single field and its number is 3, not 1. A list field of number 3 with wire
// type 2 has the tag 3 * 8 + 2 = 26, or 1A.
TEST(EconomyEvents, ProductIdsAreWrittenUnderFieldThree) {
    store::StoreContentUpdated updated;
    updated.add_product_ids("a");
    updated.add_product_ids("b");
    // Texts cannot be packed the way numbers are, so the tag is repeated for each id: 1A 01 61 for
    // "a", then 1A 01 62 for "b".
    EXPECT_EQ(Hex(protos::Encode(updated)), "1A 01 61 1A 01 62");
    EXPECT_EQ(protos::Encode(store::StoreContentUpdated()), "");

    auto decoded = protos::Decode<store::StoreContentUpdated>(Bytes("1A 01 61 1A 01 62"));
    // Stops here if decoding gave nothing, since the next line dereferences the result.
    ASSERT_TRUE(decoded);
    // The hex is the same as above, so the pair of checks covers writing and reading in both
    // directions.
    EXPECT_TRUE(protos::Equals(*decoded, updated));
}

TEST(EconomyEvents, ConversionTransactionsKeepTheirOwnFieldNumbers) {
    wallet::ConvertCurrency convert;
    // Both sides use the same Transaction type, so the outer tag alone tells earning from
    // spending.
    convert.mutable_earn_transaction()->set_amount(1);
    convert.mutable_spend_transaction()->set_amount(2);
    // Earning is 0A (field 1) and spending 12 (field 2). Inside both, 10 is the amount's field 2,
    // so swapping the outer numbers would silently turn a gain into a cost.
    EXPECT_EQ(Hex(protos::Encode(convert)), "0A 02 10 01 12 02 10 02");
}

TEST(EconomyEvents, CopiesAreDeepAndEqualCopiesHashAlike) {
    store::PurchaseInfo info;
    info.set_product_id("p1");
    // mutable_content() creates the sub-message on first use. The returned pointer belongs to info
    // and stays inside its content, so it must not be deleted.
    auto* gold = info.mutable_content()->add_currencies();
    gold->set_currency_type("gold");
    gold->set_amount(50);
    // Gives the cost an amount without a currency type, so the copy also has to carry a partly
    // filled sub-message.
    info.mutable_currency_cost()->set_amount(100);

    store::PurchaseInfo copy(info);
    EXPECT_TRUE(protos::Equals(copy, info));
    // Equal messages must hash alike, or a hashed container would miss an entry it holds.
    EXPECT_EQ(protos::Hash(copy), protos::Hash(info));

    // Changes one value two levels down and adds an item. A shallow copy would pass these changes
    // on to the original.
    copy.mutable_content()->mutable_currencies(0)->set_amount(7);
    copy.mutable_content()->add_items()->set_item_id("sword");
    // The original still has 50 and no items, so the copy has its own content, currency row and
    // item list.
    EXPECT_EQ(info.content().currencies(0).amount(), 50);
    EXPECT_EQ(info.content().items_size(), 0);
    // Confirms that the edits did reach the copy. Without this the two checks above could pass
    // because nothing had changed at all.
    EXPECT_FALSE(protos::Equals(copy, info));
}

}  // namespace
