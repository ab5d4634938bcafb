#include "protocol/MessageFamily.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <map>
#include <typeinfo>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/json_util.h>

#include "engine/log/Log.h"

namespace protos {

namespace {

namespace pb = google::protobuf;
using FD = pb::FieldDescriptor;

// Deeper nesting than this fails, as it does in the runtime's own reader.
constexpr int kNestingLimit = 100;

// ---------------------------------------------------------------------------------------------
// Negative zero. protoc writes a float field whose bits are not zero, so -0.0 would go on the
// wire; the family treats it as the default. Per message type we know once which fields could
// hold it (singular floats without presence, and sub-messages that reach such fields), so types
// without floats cost nothing.

struct FloatPlan {
    std::vector<const FD*> floats;
    std::vector<std::pair<const FD*, const FloatPlan*>> children;

    // The same fields by number, for a walk over encoded bytes.
    enum Kind : uint8_t { kFloat, kDouble, kChild };
    struct Field {
        int number;
        Kind kind;
        const FloatPlan* child;
    };
    std::vector<Field> byNumber;  // sorted by number
    std::vector<uint8_t> dense;   // for the low numbers: 1 + the field's place in byNumber, or 0

    // The last byte of the tag of every float (double) field this type reaches: a float or
    // double written at negative zero is that byte, then 00 00 00 80 (00 x7 80).
    struct ByteSet {
        uint64_t bits[4] = {};
        void Add(uint8_t b) { bits[b >> 6] |= uint64_t(1) << (b & 63); }
        bool Has(uint8_t b) const { return (bits[b >> 6] >> (b & 63)) & 1; }
    };
    ByteSet floatTagEnds, doubleTagEnds;
    bool tagEndsReady = false;

    bool Empty() const { return byNumber.empty(); }
    const Field* Find(int number) const {
        if (number >= 0 && static_cast<size_t>(number) < dense.size())
            return dense[size_t(number)] ? &byNumber[dense[size_t(number)] - 1u] : nullptr;
        auto it = std::lower_bound(byNumber.begin(), byNumber.end(), number,
                                   [](const Field& f, int n) { return f.number < n; });
        return it != byNumber.end() && it->number == number ? &*it : nullptr;
    }
};

bool IsStrippableFloat(const FD* field) {
    return !field->is_repeated() && !field->has_presence() &&
           (field->cpp_type() == FD::CPPTYPE_FLOAT || field->cpp_type() == FD::CPPTYPE_DOUBLE);
}

bool ReachesFloats(const pb::Descriptor* type, std::unordered_map<const pb::Descriptor*, bool>& seen) {
    auto found = seen.find(type);
    if (found != seen.end()) return found->second;
    seen[type] = false;  // a cycle adds nothing of its own
    bool reaches = false;
    for (int i = 0; i < type->field_count() && !reaches; ++i) {
        const FD* field = type->field(i);
        if (IsStrippableFloat(field)) reaches = true;
        else if (field->cpp_type() == FD::CPPTYPE_MESSAGE && !field->is_map())
            reaches = ReachesFloats(field->message_type(), seen);
    }
    seen[type] = reaches;
    return reaches;
}

class FloatPlans {
public:
    const FloatPlan* For(const pb::Descriptor* type) {
        std::lock_guard lock(mutex);
        FloatPlan* plan = Build(type);
        if (!plan->tagEndsReady) {
            std::vector<const FloatPlan*> seen;
            CollectTagEnds(*plan, *plan, seen);
            plan->tagEndsReady = true;
        }
        return plan;
    }

private:
    static void CollectTagEnds(FloatPlan& into, const FloatPlan& from, std::vector<const FloatPlan*>& seen) {
        if (std::find(seen.begin(), seen.end(), &from) != seen.end()) return;
        seen.push_back(&from);
        for (const FD* field : from.floats) {
            const bool isFloat = field->cpp_type() == FD::CPPTYPE_FLOAT;
            const uint32_t tag = static_cast<uint32_t>(field->number()) << 3 | (isFloat ? 5u : 1u);
            uint32_t last = tag;  // a varint's last byte holds its highest seven bits
            while (last >= 0x80) last >>= 7;
            (isFloat ? into.floatTagEnds : into.doubleTagEnds).Add(static_cast<uint8_t>(last));
        }
        for (const auto& child : from.children) CollectTagEnds(into, *child.second, seen);
    }

    FloatPlan* Build(const pb::Descriptor* type) {
        auto found = plans.find(type);
        if (found != plans.end()) return found->second.get();
        auto plan = std::make_unique<FloatPlan>();
        FloatPlan* raw = plan.get();
        plans.emplace(type, std::move(plan));
        for (int i = 0; i < type->field_count(); ++i) {
            const FD* field = type->field(i);
            if (IsStrippableFloat(field)) {
                raw->floats.push_back(field);
                raw->byNumber.push_back({field->number(),
                                         field->cpp_type() == FD::CPPTYPE_FLOAT ? FloatPlan::kFloat : FloatPlan::kDouble,
                                         nullptr});
            } else if (field->cpp_type() == FD::CPPTYPE_MESSAGE && !field->is_map() &&
                       ReachesFloats(field->message_type(), reaches)) {
                const FloatPlan* child = Build(field->message_type());
                raw->children.emplace_back(field, child);
                raw->byNumber.push_back({field->number(), FloatPlan::kChild, child});
            }
        }
        std::sort(raw->byNumber.begin(), raw->byNumber.end(),
                  [](const FloatPlan::Field& a, const FloatPlan::Field& b) { return a.number < b.number; });
        for (size_t i = 0; i < raw->byNumber.size() && i < 255; ++i) {
            const int number = raw->byNumber[i].number;
            if (number >= 256) break;
            if (raw->dense.size() <= static_cast<size_t>(number)) raw->dense.resize(size_t(number) + 1, 0);
            raw->dense[size_t(number)] = static_cast<uint8_t>(i + 1);
        }
        return raw;
    }

    std::mutex mutex;
    std::unordered_map<const pb::Descriptor*, std::unique_ptr<FloatPlan>> plans;
    std::unordered_map<const pb::Descriptor*, bool> reaches;
};

FloatPlans& Plans() {
    static FloatPlans plans;
    return plans;
}

// The plan of a type; the last type this thread asked for needs no lock (plans live forever).
const FloatPlan* PlanFor(const pb::Descriptor* type) {
    thread_local const pb::Descriptor* lastType = nullptr;
    thread_local const FloatPlan* lastPlan = nullptr;
    if (type != lastType) {
        lastPlan = Plans().For(type);
        lastType = type;
    }
    return lastPlan;
}

bool ReadVarint(const uint8_t*& p, const uint8_t* end, uint64_t& value) {
    value = 0;
    for (int i = 0; i < 10; ++i) {
        if (p == end) return false;
        const uint8_t b = *p++;
        value |= static_cast<uint64_t>(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) return true;
    }
    return false;
}

// A little-endian float (4 bytes) or double (8) at negative zero: the sign bit alone.
bool NegativeZeroAt(const uint8_t* p, int bytes) {
    if (p[bytes - 1] != 0x80) return false;
    for (int i = 0; i < bytes - 1; ++i)
        if (p[i]) return false;
    return true;
}

// Whether the encoded message has a field of its plan written at negative zero, found by walking
// the bytes along the plan. Bytes the walk cannot follow count as having one: the reflection path
// then decides.
bool WritesNegativeZero(const uint8_t* p, const uint8_t* end, const FloatPlan& plan, int depth) {
    if (depth > kNestingLimit) return true;
    while (p < end) {
        uint64_t tag, value;
        if (!ReadVarint(p, end, tag)) return true;
        const FloatPlan::Field* field = plan.Find(static_cast<int>(tag >> 3));
        switch (tag & 7) {
        case 0:
            if (!ReadVarint(p, end, value)) return true;
            break;
        case 1:
            if (end - p < 8) return true;
            if (field && field->kind == FloatPlan::kDouble && NegativeZeroAt(p, 8)) return true;
            p += 8;
            break;
        case 5:
            if (end - p < 4) return true;
            if (field && field->kind == FloatPlan::kFloat && NegativeZeroAt(p, 4)) return true;
            p += 4;
            break;
        case 2:
            if (!ReadVarint(p, end, value) || value > static_cast<uint64_t>(end - p)) return true;
            if (field && field->kind == FloatPlan::kChild && WritesNegativeZero(p, p + value, *field->child, depth + 1))
                return true;
            p += value;
            break;
        default:
            return true;
        }
    }
    return false;
}

bool IsNegativeZero(const pb::Message& message, const FD* field) {
    const pb::Reflection* r = message.GetReflection();
    if (field->cpp_type() == FD::CPPTYPE_FLOAT) {
        float v = r->GetFloat(message, field);
        return v == 0.0f && std::signbit(v);
    }
    double v = r->GetDouble(message, field);
    return v == 0.0 && std::signbit(v);
}

// Visits every field holding negative zero; `visit` returns false to stop early.
template <class Visit>
bool ForEachNegativeZero(pb::Message& message, const FloatPlan& plan, Visit& visit) {
    const pb::Reflection* r = message.GetReflection();
    for (const FD* field : plan.floats)
        if (IsNegativeZero(message, field) && !visit(message, field)) return false;
    for (const auto& [field, child] : plan.children) {
        if (field->is_repeated()) {
            int n = r->FieldSize(message, field);
            for (int i = 0; i < n; ++i)
                if (!ForEachNegativeZero(*r->MutableRepeatedMessage(&message, field, i), *child, visit)) return false;
        } else if (r->HasField(message, field)) {
            if (!ForEachNegativeZero(*r->MutableMessage(&message, field), *child, visit)) return false;
        }
    }
    return true;
}

bool HasNegativeZero(const pb::Message& message, const FloatPlan& plan) {
    const pb::Reflection* r = message.GetReflection();
    for (const FD* field : plan.floats)
        if (IsNegativeZero(message, field)) return true;
    for (const auto& [field, child] : plan.children) {
        if (field->is_repeated()) {
            int n = r->FieldSize(message, field);
            for (int i = 0; i < n; ++i)
                if (HasNegativeZero(r->GetRepeatedMessage(message, field, i), *child)) return true;
        } else if (r->HasField(message, field) && HasNegativeZero(r->GetMessage(message, field), *child)) {
            return true;
        }
    }
    return false;
}

// Whether the byte 0x80 at `at` ends a float or double field at negative zero: the last byte of a
// tag (with a plan, of one of its float fields; of its double fields for four more zeros), then
// 00 00 00 80 (00 x7 80). `at` is at least four bytes in.
bool EndsNegativeZero(const uint8_t* begin, const uint8_t* at, const FloatPlan* plan) {
    if (at[-1] || at[-2] || at[-3]) return false;
    if (!plan || plan->floatTagEnds.Has(at[-4])) return true;
    return at - begin >= 8 && !at[-4] && !at[-5] && !at[-6] && !at[-7] && plan->doubleTagEnds.Has(at[-8]);
}

bool HasByte80(uint64_t word) {
    const uint64_t v = word ^ 0x8080808080808080ull;  // a byte 0x80 becomes zero
    return ((v - 0x0101010101010101ull) & ~v & 0x8080808080808080ull) != 0;
}

// Whether encoded bytes could hold a float or double field at negative zero (see EndsNegativeZero).
bool MayHoldNegativeZero(const std::string& bytes, const FloatPlan* plan) {
    if (bytes.size() < 5) return false;
    const auto* begin = reinterpret_cast<const uint8_t*>(bytes.data());
    const uint8_t* end = begin + bytes.size();
    const uint8_t* at = begin + 4;
    if (bytes.size() >= 256) {
        // Long messages: the library's vector search for each 0x80.
        for (;; ++at) {
            at = static_cast<const uint8_t*>(std::memchr(at, 0x80, static_cast<size_t>(end - at)));
            if (!at) return false;
            if (EndsNegativeZero(begin, at, plan)) return true;
            if (at + 1 == end) return false;
        }
    }
    // Short ones: eight bytes at a time, without a call.
    for (; end - at >= 8; at += 8) {
        uint64_t word;
        std::memcpy(&word, at, 8);
        if (!HasByte80(word)) continue;
        for (int k = 0; k < 8; ++k)
            if (at[k] == 0x80 && EndsNegativeZero(begin, at + k, plan)) return true;
    }
    for (; at < end; ++at)
        if (*at == 0x80 && EndsNegativeZero(begin, at, plan)) return true;
    return false;
}

// The message itself when it holds no negative zero, else a copy with those fields at +0.
const pb::Message& WithoutNegativeZero(const pb::Message& message, std::unique_ptr<pb::Message>& holder) {
    const FloatPlan* plan = PlanFor(message.GetDescriptor());
    if (plan->floats.empty() && plan->children.empty()) return message;
    if (!HasNegativeZero(message, *plan)) return message;
    holder.reset(message.New());
    holder->CopyFrom(message);
    auto clear = [](pb::Message& m, const FD* field) {
        if (field->cpp_type() == FD::CPPTYPE_FLOAT) m.GetReflection()->SetFloat(&m, field, 0.0f);
        else m.GetReflection()->SetDouble(&m, field, 0.0);
        return true;
    };
    ForEachNegativeZero(*holder, *plan, clear);
    return *holder;
}

// ---------------------------------------------------------------------------------------------
// Lenient decoding. The runtime rejects a proto3 text that is not UTF-8; the family takes it with
// U+FFFD in place of each bad sequence. The fast path is the runtime's own parse; only when it
// fails do we re-walk the input, mend the texts, and parse the mended bytes. The walk also
// rejects exactly the malformed inputs the runtime rejects.

void AppendVarint(std::string& out, uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

// Replaces each maximal invalid subsequence with U+FFFD.
void AppendMendedUtf8(std::string& out, const uint8_t* p, const uint8_t* end) {
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    while (p < end) {
        uint8_t b = *p;
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++p;
            continue;
        }
        int length = 0;
        uint8_t lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) length = 2;
        else if (b == 0xE0) { length = 3; lo = 0xA0; }
        else if (b >= 0xE1 && b <= 0xEC) length = 3;
        else if (b == 0xED) { length = 3; hi = 0x9F; }
        else if (b >= 0xEE && b <= 0xEF) length = 3;
        else if (b == 0xF0) { length = 4; lo = 0x90; }
        else if (b >= 0xF1 && b <= 0xF3) length = 4;
        else if (b == 0xF4) { length = 4; hi = 0x8F; }
        if (length == 0) {
            out.append(kReplacement, 3);
            ++p;
            continue;
        }
        int taken = 1;
        while (taken < length && p + taken < end) {
            uint8_t c = p[taken];
            uint8_t min = taken == 1 ? lo : 0x80, max = taken == 1 ? hi : 0xBF;
            if (c < min || c > max) break;
            ++taken;
        }
        if (taken == length) out.append(reinterpret_cast<const char*>(p), length);
        else out.append(kReplacement, 3);
        p += taken;
    }
}

class Mender {
public:
    Mender(const uint8_t* begin, const uint8_t* end) : p(begin), end(end) {}

    // Copies one message's fields (or, with `group` set, one group up to its end tag) into `out`.
    bool Message(const pb::Descriptor* type, std::string& out, int depth, uint32_t group = 0) {
        if (depth > kNestingLimit) return false;
        while (p < end) {
            const uint8_t* start = p;
            uint64_t tag;
            if (!Varint(tag) || tag == 0 || tag > 0xFFFFFFFFu) return false;
            uint32_t number = static_cast<uint32_t>(tag >> 3);
            if (number == 0) return false;
            switch (tag & 7) {
            case 0: {
                uint64_t ignored;
                if (!Varint(ignored)) return false;
                break;
            }
            case 1:
                if (end - p < 8) return false;
                p += 8;
                break;
            case 5:
                if (end - p < 4) return false;
                p += 4;
                break;
            case 2: {
                uint64_t length;
                if (!Varint(length) || length > static_cast<uint64_t>(end - p)) return false;
                const FD* field = type ? type->FindFieldByNumber(static_cast<int>(number)) : nullptr;
                const uint8_t* payload = p;
                p += length;
                if (field && field->type() == FD::TYPE_STRING) {
                    std::string text;
                    AppendMendedUtf8(text, payload, payload + length);
                    AppendVarint(out, tag);
                    AppendVarint(out, text.size());
                    out += text;
                    continue;
                }
                if (field && field->type() == FD::TYPE_MESSAGE) {
                    std::string inner;
                    Mender sub(payload, payload + length);
                    if (!sub.Message(field->message_type(), inner, depth + 1)) return false;
                    AppendVarint(out, tag);
                    AppendVarint(out, inner.size());
                    out += inner;
                    continue;
                }
                break;
            }
            case 3: {
                out.append(reinterpret_cast<const char*>(start), p - start);
                if (!Message(nullptr, out, depth + 1, number)) return false;
                continue;
            }
            case 4:
                if (group != number) return false;
                out.append(reinterpret_cast<const char*>(start), p - start);
                return true;
            default:
                return false;
            }
            out.append(reinterpret_cast<const char*>(start), p - start);
        }
        return group == 0;
    }

private:
    bool Varint(uint64_t& value) {
        value = 0;
        for (int i = 0; i < 10; ++i) {
            if (p == end) return false;
            uint8_t b = *p++;
            value |= static_cast<uint64_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) return true;
        }
        return false;
    }

    const uint8_t* p;
    const uint8_t* end;
};

// Routes the runtime's own log lines to the engine log; the UTF-8 complaint is dropped because
// the lenient decode handles that input.
void RouteRuntimeLog() {
    [[maybe_unused]] static const bool routed = [] {
        pb::SetLogHandler([](pb::LogLevel level, const char*, int, const std::string& message) {
            if (message.find("invalid UTF-8") != std::string::npos) return;
            engine::Log::Write(level >= pb::LOGLEVEL_ERROR ? engine::LogLevel::Error : engine::LogLevel::Warning,
                               "protobuf: " + message);
        });
        return true;
    }();
}

// The lenient second try after the runtime rejected `bytes`: re-walks them, mends the texts and
// merges the mended bytes into `target` once it is back to `restore` (or cleared). On failure
// `target` may hold a partial merge (callers discard it).
bool MergeMended(std::string_view bytes, pb::Message& target, const pb::Message* restore) {
    std::string mended;
    mended.reserve(bytes.size() + 16);
    auto begin = reinterpret_cast<const uint8_t*>(bytes.data());
    Mender mender(begin, begin + bytes.size());
    if (!mender.Message(target.GetDescriptor(), mended, 0)) return false;
    if (restore) target.CopyFrom(*restore);
    else target.Clear();
    return target.MergeFromString(mended);
}

// The runtime's merge of a buffer, as MergeFromString does it but without copying the bytes into
// a string (its public array forms clear the target first, a seventh of a small message's parse).
// `noneRequired` says the type holds no required field anywhere: the runtime's check of them after
// the parse (a call on the message) is then left out.
bool MergeBuffer(std::string_view bytes, pb::Message& target, bool noneRequired = false) {
#if GOOGLE_PROTOBUF_VERSION >= 3021000 && GOOGLE_PROTOBUF_VERSION < 3022000
    return pb::internal::MergeFromImpl<false>(pb::StringPiece(bytes.data(), bytes.size()), &target,
                                              noneRequired ? pb::MessageLite::kMergePartial : pb::MessageLite::kMerge);
#else
    (void)noneRequired;
    pb::io::ArrayInputStream input(bytes.data(), static_cast<int>(bytes.size()));
    return target.MergeFromBoundedZeroCopyStream(&input, static_cast<int>(bytes.size()));
#endif
}

// Parses into a message with nothing set; on failure it may hold a partial parse.
bool ParseFresh(std::string_view bytes, pb::Message& fresh) {
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
    RouteRuntimeLog();
    return MergeBuffer(bytes, fresh) || MergeMended(bytes, fresh, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Checking bytes before a merge in place. The runtime may have merged part of the bytes into its
// target when it refuses them, so DecodeInto into a message that holds fields first makes sure the
// runtime will take them whole: a walk along the type's plan that passes only what the runtime
// surely parses (well-formed fields, valid UTF-8 in every text, sub-messages that pass in turn,
// packed lists of whole values, nesting well inside the runtime's limit). What it does not pass
// takes the careful path, which the runtime itself decides.

// Far enough inside the runtime's own limit that no count of levels can differ between the two.
constexpr int kCheckedNesting = 64;

// What the check does with a field, by its tag: the wire type and, for length-delimited bytes,
// the field's kind.
enum class CheckStep : uint8_t {
    kStop,          // the runtime would refuse it, or the check cannot tell: the careful path
    kVarint,
    kFixed64,
    kFixed32,
    kSkipBytes,     // length-delimited bytes the runtime takes as they are
    kText,          // a text: valid UTF-8 only
    kMessage,       // a sub-message: checked in turn
    kPackedVarint,  // a list's packed form: whole values only
    kPacked32,
    kPacked64,
};

struct CheckPlan {
    // Field numbers below this are looked up by tag in one table.
    static constexpr uint32_t kTableNumbers = 256;
    // The table covers at least every one-byte tag, so those need no bound.
    static constexpr size_t kOneByteTags = 128;

    // A sub-message's plan with its table, so entering it costs one load fewer.
    struct ChildRef {
        const CheckPlan* plan = nullptr;
        const CheckStep* steps = nullptr;
        size_t stepCount = 0;
    };

    std::vector<CheckStep> byTag;                         // for the tags of the low numbers
    std::vector<ChildRef> children;                       // by number, for the low numbers' sub-messages
    std::vector<std::pair<uint32_t, const FD*>> far;      // the other fields, sorted by number
    std::vector<std::pair<uint32_t, const CheckPlan*>> farChildren;
    // The runtime refuses more of this type than its wire form shows: a required field (unset
    // anywhere in the target fails the whole merge) or extensions it parses by its registry. The
    // check passes none of its bytes.
    bool careful = false;

    CheckStep Step(uint32_t tag) const { return tag < byTag.size() ? byTag[tag] : FarStep(tag); }
    ChildRef Child(uint32_t number) const;

private:
    CheckStep FarStep(uint32_t tag) const;
};

// The step of a field's length-delimited bytes.
CheckStep BytesStep(const FD* field) {
    switch (field->type()) {
    case FD::TYPE_STRING: return CheckStep::kText;
    case FD::TYPE_MESSAGE: return CheckStep::kMessage;
    case FD::TYPE_GROUP: return CheckStep::kStop;
    case FD::TYPE_BYTES: return CheckStep::kSkipBytes;
    default: break;
    }
    if (!field->is_repeated()) return CheckStep::kSkipBytes;  // kept as an unknown field
    switch (field->type()) {
    case FD::TYPE_FLOAT: case FD::TYPE_FIXED32: case FD::TYPE_SFIXED32: return CheckStep::kPacked32;
    case FD::TYPE_DOUBLE: case FD::TYPE_FIXED64: case FD::TYPE_SFIXED64: return CheckStep::kPacked64;
    default: return CheckStep::kPackedVarint;
    }
}

// The step of a tag of a known field (or, with none, of an unknown one).
CheckStep StepFor(uint32_t tag, const FD* field) {
    if (tag >> 3 == 0) return CheckStep::kStop;  // field number 0 is never valid
    if (field && field->type() == FD::TYPE_GROUP) return CheckStep::kStop;
    switch (tag & 7) {
    case 0: return CheckStep::kVarint;
    case 1: return CheckStep::kFixed64;
    case 2: return field ? BytesStep(field) : CheckStep::kSkipBytes;
    case 5: return CheckStep::kFixed32;
    default: return CheckStep::kStop;  // groups and wire types 6 and 7 take the careful path
    }
}

CheckStep CheckPlan::FarStep(uint32_t tag) const {
    const uint32_t number = tag >> 3;
    auto it = std::lower_bound(far.begin(), far.end(), number, [](const auto& f, uint32_t n) { return f.first < n; });
    return StepFor(tag, it != far.end() && it->first == number ? it->second : nullptr);
}

CheckPlan::ChildRef CheckPlan::Child(uint32_t number) const {
    if (number < children.size()) return children[number];
    auto it = std::lower_bound(farChildren.begin(), farChildren.end(), number,
                               [](const auto& f, uint32_t n) { return f.first < n; });
    const CheckPlan* child = it->second;  // asked only for a number whose step is kMessage
    return {child, child->byTag.data(), child->byTag.size()};
}

class CheckPlans {
public:
    const CheckPlan* For(const pb::Descriptor* type) {
        std::lock_guard lock(mutex);
        CheckPlan* plan = Build(type);
        std::unordered_map<const pb::Descriptor*, bool> seen;
        plan->careful = NeedsCare(type, seen);
        return plan;
    }

private:
    CheckPlan* Build(const pb::Descriptor* type) {
        auto found = plans.find(type);
        if (found != plans.end()) return found->second.get();
        auto plan = std::make_unique<CheckPlan>();
        CheckPlan* raw = plan.get();
        plans.emplace(type, std::move(plan));  // before the fields: a type may hold itself
        uint32_t top = 0;  // the highest low number in use
        for (int i = 0; i < type->field_count(); ++i) {
            const auto number = static_cast<uint32_t>(type->field(i)->number());
            if (number < CheckPlan::kTableNumbers) top = std::max(top, number);
        }
        raw->byTag.resize(std::max<size_t>((top + 1) * 8, CheckPlan::kOneByteTags));
        for (uint32_t tag = 0; tag < raw->byTag.size(); ++tag) raw->byTag[tag] = StepFor(tag, nullptr);
        raw->children.resize(top + 1);
        for (int i = 0; i < type->field_count(); ++i) {
            const FD* field = type->field(i);
            const auto number = static_cast<uint32_t>(field->number());
            const CheckPlan* child = field->type() == FD::TYPE_MESSAGE ? Build(field->message_type()) : nullptr;
            if (number < CheckPlan::kTableNumbers) {
                for (uint32_t wire = 0; wire < 8; ++wire) raw->byTag[number * 8 + wire] = StepFor(number * 8 + wire, field);
                // A child's table is sized before its own fields are built, even while it is being
                // built (a type that holds itself), so its place is final here.
                if (child) raw->children[number] = {child, child->byTag.data(), child->byTag.size()};
            } else {
                raw->far.emplace_back(number, field);
                if (child) raw->farChildren.emplace_back(number, child);
            }
        }
        std::sort(raw->far.begin(), raw->far.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::sort(raw->farChildren.begin(), raw->farChildren.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        return raw;
    }

    // Whether the type, or one it can hold, has a required field or extensions.
    static bool NeedsCare(const pb::Descriptor* type, std::unordered_map<const pb::Descriptor*, bool>& seen) {
        auto found = seen.find(type);
        if (found != seen.end()) return found->second;
        seen[type] = false;  // a cycle adds nothing of its own
        bool care = type->extension_range_count() > 0;
        for (int i = 0; i < type->field_count() && !care; ++i) {
            const FD* field = type->field(i);
            care = field->is_required() ||
                   (field->cpp_type() == FD::CPPTYPE_MESSAGE && NeedsCare(field->message_type(), seen));
        }
        seen[type] = care;
        return care;
    }

    std::mutex mutex;
    std::unordered_map<const pb::Descriptor*, std::unique_ptr<CheckPlan>> plans;
};

// The class of the runtime's dynamic messages, which is not in its headers: one made tells it.
const std::type_info* MakeDynamicMessageClass() {
    pb::FileDescriptorProto file;
    file.set_name("dynamic_probe.proto");
    file.add_message_type()->set_name("Probe");
    pb::DescriptorPool pool;
    pb::DynamicMessageFactory factory(&pool);
    const pb::Message* probe = factory.GetPrototype(pool.BuildFile(file)->message_type(0));
    return &typeid(*probe);
}

struct CheckTypes {
    CheckPlans plans;
    const std::type_info* dynamicClass = MakeDynamicMessageClass();
};

// The plan of a message's type. Asking a message for its descriptor costs about half a small
// message's parse, so the last class this thread asked for is known by its type_info, without a
// lock (plans live forever). Dynamic messages share one class for every type: they always ask.
thread_local const std::type_info* lastCheckedClass = nullptr;
thread_local const CheckPlan* lastCheckPlan = nullptr;

// A class other than the last: out of line, so the caller's path stays short.
[[gnu::noinline]] const CheckPlan* FindCheckPlan(const pb::Message& message, const std::type_info* cls) {
    static CheckTypes types;
    const CheckPlan* plan = types.plans.For(message.GetDescriptor());
    if (cls != types.dynamicClass) {
        lastCheckedClass = cls;
        lastCheckPlan = plan;
    }
    return plan;
}

inline const CheckPlan* CheckPlanFor(const pb::Message& message) {
    const std::type_info* cls = &typeid(message);
    return cls == lastCheckedClass ? lastCheckPlan : FindCheckPlan(message, cls);
}

// Well-formed UTF-8 from the first byte above 0x7F on: no overlong forms, no surrogates, nothing
// past U+10FFFF.
[[gnu::noinline]] bool IsValidUtf8Tail(const uint8_t* p, const uint8_t* end) {
    while (p < end) {
        if (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            if (!(word & 0x8080808080808080ull)) {
                p += 8;
                continue;
            }
        }
        const uint8_t b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        int length = 0;
        uint8_t lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) length = 2;
        else if (b == 0xE0) { length = 3; lo = 0xA0; }
        else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) length = 3;
        else if (b == 0xED) { length = 3; hi = 0x9F; }
        else if (b == 0xF0) { length = 4; lo = 0x90; }
        else if (b >= 0xF1 && b <= 0xF3) length = 4;
        else if (b == 0xF4) { length = 4; hi = 0x8F; }
        else return false;
        if (end - p < length || p[1] < lo || p[1] > hi) return false;
        for (int k = 2; k < length; ++k)
            if (p[k] < 0x80 || p[k] > 0xBF) return false;
        p += length;
    }
    return true;
}

inline uint32_t Load32(const uint8_t* p) {
    uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
}

inline uint64_t Load64(const uint8_t* p) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

// Whether `length` bytes at p are all ASCII, read in overlapping words: without a loop up to
// sixteen bytes, the texts replies mostly carry (names, ids, locales).
[[gnu::always_inline]] inline bool IsAscii(const uint8_t* p, uint32_t length) {
    if (length >= 8) {
        uint64_t high = Load64(p) | Load64(p + length - 8);
        for (uint32_t at = 8; at + 8 < length; at += 8) high |= Load64(p + at);
        return !(high & 0x8080808080808080ull);
    }
    if (length >= 4) return !((Load32(p) | Load32(p + length - 4)) & 0x80808080u);
    if (length == 0) return true;
    return !((p[0] | p[length / 2] | p[length - 1]) & 0x80);
}

// Well-formed UTF-8 (see IsValidUtf8Tail); ASCII at once.
[[gnu::always_inline]] inline bool IsValidUtf8(const uint8_t* p, uint32_t length) {
    return IsAscii(p, length) || IsValidUtf8Tail(p, p + length);
}

// The helpers of the check return where the bytes go on, or null where the runtime would stop:
// the place stays in a register.

// Past a varint of at most ten bytes, as the runtime reads values, within `end`: with eight bytes
// readable before `bufferEnd` the first byte without the continuation bit is found in one step,
// and in the buffer's last seven bytes from its last eight (`lastWord`, null in a shorter buffer).
[[gnu::always_inline]] inline const uint8_t* SkipVarint(const uint8_t* p, const uint8_t* end, const uint8_t* bufferEnd,
                                                        const uint8_t* lastWord) {
    const ptrdiff_t left = bufferEnd - p;
    if (left >= 8 || (lastWord && left > 0)) {
        const uint64_t stops = left >= 8 ? ~Load64(p) & 0x8080808080808080ull
                                         : ~(Load64(lastWord) >> (8 * (8 - left))) & 0x8080808080808080ull &
                                               ((uint64_t(1) << (8 * left)) - 1);
        if (stops) {
            const uint8_t* past = p + (std::countr_zero(stops) >> 3) + 1;
            return past <= end ? past : nullptr;
        }
        if (left < 8) return nullptr;  // it runs past the buffer
        p += 8;
        if (p < end && !(*p++ & 0x80)) return p;
        if (p < end && !(*p++ & 0x80)) return p;
        return nullptr;
    }
    while (p < end)
        if (!(*p++ & 0x80)) return p;
    return nullptr;
}

// Tags and lengths past two bytes: at most five bytes and 32 bits, as the runtime reads them.
[[gnu::noinline]] const uint8_t* ReadLongVarint32(const uint8_t* p, const uint8_t* end, uint32_t* value) {
    uint64_t v = 0;
    for (int i = 0; i < 5 && p < end; ++i) {
        const uint8_t b = *p++;
        v |= static_cast<uint64_t>(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) {
            if (v > 0xFFFFFFFFu) return nullptr;
            *value = static_cast<uint32_t>(v);
            return p;
        }
    }
    return nullptr;
}

// A tag or length; p is before end.
[[gnu::always_inline]] inline const uint8_t* ReadVarint32(const uint8_t* p, const uint8_t* end, uint32_t* value) {
    const uint32_t first = p[0];
    if (first < 0x80) {
        *value = first;
        return p + 1;
    }
    if (end - p >= 2 && p[1] < 0x80) {
        *value = (first & 0x7F) | static_cast<uint32_t>(p[1]) << 7;
        return p + 2;
    }
    return ReadLongVarint32(p, end, value);
}

#if defined(__SSE2__)
// Bits of the bytes at p, one per byte, for up to 64 bytes in chunks of sixteen.
struct ByteMasks {
    uint64_t ends = 0;       // a varint ends here: the top bit is clear
    uint64_t wireZero = 0;   // the low three bits are clear: a tag starting here is of a varint
    uint64_t zero = 0;       // the byte is 0x00
};

template <int kChunks>
[[gnu::always_inline]] inline ByteMasks MasksOf(const uint8_t* p) {
    const __m128i seven = _mm_set1_epi8(7), none = _mm_setzero_si128();
    ByteMasks m;
    for (int i = 0; i < kChunks; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        const auto bits = [](__m128i x) { return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(x))); };
        const int at = 16 * i;
        m.ends |= (~bits(v) & 0xFFFFu) << at;
        m.wireZero |= bits(_mm_cmpeq_epi8(_mm_and_si128(v, seven), none)) << at;
        m.zero |= bits(_mm_cmpeq_epi8(v, none)) << at;
    }
    return m;
}

// Past the longest run of whole varint fields at p (each a tag of one or two bytes and a value of
// at most ten) within the next 64 bytes, found from the bytes' masks without a step per field:
// if every tag is of a varint, the tags are the varints of even place, so the places' parity
// (a prefix XOR of where varints end) marks them all at once. The run stops before the first
// tag that is not of a varint or is unusual (field number 0, three bytes or more) and before a
// value of more than ten bytes; the loop checks that field. A varint tag of any field number is
// taken, as the runtime keeps one of a field of another kind as an unknown field. Reads whole
// chunks of sixteen only before `bufferEnd`; returns p when it takes nothing.
const uint8_t* SkipVarintRun(const uint8_t* p, const uint8_t* end, const uint8_t* bufferEnd) {
    const int chunks = static_cast<int>(std::min<ptrdiff_t>(4, (bufferEnd - p) / 16));
    if (chunks == 0) return p;
    const ptrdiff_t room = std::min<ptrdiff_t>(end - p, 16 * chunks);
    const uint64_t inside = room == 64 ? ~0ull : (1ull << room) - 1;
    const ByteMasks m = chunks == 4 ? MasksOf<4>(p) : chunks == 3 ? MasksOf<3>(p) : chunks == 2 ? MasksOf<2>(p) : MasksOf<1>(p);
    const uint64_t ends = m.ends & inside;
    const uint64_t more = ~m.ends & inside;  // a varint goes on past this byte
    uint64_t parity = ends;                  // bit k: how many varints end at or before k, mod 2
    parity ^= parity << 1;
    parity ^= parity << 2;
    parity ^= parity << 4;
    parity ^= parity << 8;
    parity ^= parity << 16;
    parity ^= parity << 32;
    const uint64_t evenBefore = ~(parity << 1);  // the varints ended before k are even in number
    const uint64_t tags = ((ends << 1) | 1) & evenBefore & inside;
    const uint64_t fieldEnds = ends & ~evenBefore;  // a value's last byte
    uint64_t bad = tags & ~m.wireZero;                // not a varint field
    bad |= tags & m.zero;                             // field number 0
    bad |= tags & more & (m.zero >> 1);               // two bytes, the second zero: field 0 or overlong
    bad |= tags & more & ~(ends >> 1);                // a tag of three bytes or more
    // Ten bytes in a row that all go on: a value (or tag) too long; its field is the bad one.
    const uint64_t two = more & (more >> 1), four = two & (two >> 2), eight = four & (four >> 4);
    const uint64_t tooLong = eight & (two >> 8);
    if (tooLong) {
        const uint64_t upTo = (tooLong & -tooLong) | ((tooLong & -tooLong) - 1);
        const uint64_t starts = tags & upTo;  // never empty: bit 0 is a tag
        bad |= uint64_t(1) << (63 - std::countl_zero(starts));
    }
    const uint64_t before = bad ? (bad & -bad) - 1 : ~0ull;
    const uint64_t taken = fieldEnds & before;
    if (!taken) return p;
    return p + (64 - std::countl_zero(taken));
}

// Runs of varint fields a block after another, while each block is nearly all taken. Out of the
// check's loop, which keeps its registers for the one field at a time.
[[gnu::noinline]] const uint8_t* SkipVarintRuns(const uint8_t* p, const uint8_t* end, const uint8_t* bufferEnd) {
    const uint8_t* past;
    while ((past = SkipVarintRun(p, end, bufferEnd)) - p >= 48) p = past;
    return past;
}
#endif

// Whether the runtime surely parses the bytes as a message of the plan's type. One loop over the
// bytes, going into sub-messages with a stack of its own. A one-byte tag (fields 1 to 15) finds
// its step with one load, since every plan's table covers those tags.
[[gnu::always_inline]] inline bool SurelyParses(const uint8_t* p, const uint8_t* end, const uint8_t* bufferEnd, const CheckPlan* plan) {
    // The messages that go on after the sub-message being read; one that ends with it is not kept.
    struct Outer {
        const uint8_t* end;
        const CheckPlan* plan;
        int level;
    };
    Outer outer[kCheckedNesting];
    int kept = 0;
    int level = 0;  // how deep the message being read is
    const uint8_t* lastWord = bufferEnd - p >= 8 ? bufferEnd - 8 : nullptr;
    const CheckStep* steps = plan->byTag.data();
    size_t stepCount = plan->byTag.size();
    for (;;) {
        if (p == end) {
            if (kept == 0) return true;
            --kept;  // the sub-message ends where its field did
            end = outer[kept].end;
            plan = outer[kept].plan;
            level = outer[kept].level;
            steps = plan->byTag.data();
            stepCount = plan->byTag.size();
            continue;
        }
        uint32_t tag = *p;
        CheckStep step;
        if (tag < 0x80) {
            ++p;
            step = steps[tag];
        } else if (end - p >= 2 && p[1] < 0x80) {  // fields 16 to 2047
            tag = (tag & 0x7F) | static_cast<uint32_t>(p[1]) << 7;
            p += 2;
            step = tag < stepCount ? steps[tag] : plan->Step(tag);
        } else {
            if (!(p = ReadVarint32(p, end, &tag))) return false;
            step = plan->Step(tag);
        }
        if (step == CheckStep::kVarint) {
            if (p != end && *p < 0x80) ++p;
            else if (!(p = SkipVarint(p, end, bufferEnd, lastWord))) return false;
#if defined(__SSE2__)
            // Another varint field after this one: a run of numbers, taken a block at a time.
            if (end - p >= 32 && !(*p & 7)) p = SkipVarintRuns(p, end, bufferEnd);
#endif
            continue;
        }
        if (step == CheckStep::kFixed64 || step == CheckStep::kFixed32) {
            const ptrdiff_t width = step == CheckStep::kFixed64 ? 8 : 4;
            if (end - p < width) return false;
            p += width;
            continue;
        }
        if (step == CheckStep::kStop) return false;
        if (p == end) return false;
        uint32_t length = *p;
        if (length < 0x80) ++p;
        else if (!(p = ReadVarint32(p, end, &length))) return false;
        if (length > static_cast<uint64_t>(end - p)) return false;
        const uint8_t* payload = p;
        p += length;
        // Branches rather than a jump table: one indirect jump for every field mispredicts often.
        if (step == CheckStep::kMessage) {
            if (level == kCheckedNesting) return false;
            if (p != end) outer[kept++] = {end, plan, level};
            ++level;
            const CheckPlan::ChildRef child = plan->Child(tag >> 3);
            plan = child.plan;
            steps = child.steps;
            stepCount = child.stepCount;
            end = p;
            p = payload;
        } else if (step == CheckStep::kText) {
            if (!IsValidUtf8(payload, length)) return false;
        } else if (step == CheckStep::kPackedVarint) {
            while (payload != p)
                if (!(payload = SkipVarint(payload, p, bufferEnd, lastWord))) return false;
        } else if (step == CheckStep::kPacked32) {
            if (length % 4) return false;
        } else if (step == CheckStep::kPacked64) {
            if (length % 8) return false;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Equality and hash over reflection.

// Unknown fields grouped by number; within one number the values of each wire type keep their order.
struct UnknownGroup {
    std::vector<uint64_t> varints;
    std::vector<uint32_t> fixed32s;
    std::vector<uint64_t> fixed64s;
    std::vector<std::string> lengthDelimited;
    std::vector<const pb::UnknownFieldSet*> groups;
};

std::map<int, UnknownGroup> Grouped(const pb::UnknownFieldSet& set) {
    std::map<int, UnknownGroup> grouped;
    for (int i = 0; i < set.field_count(); ++i) {
        const pb::UnknownField& f = set.field(i);
        UnknownGroup& g = grouped[f.number()];
        switch (f.type()) {
        case pb::UnknownField::TYPE_VARINT: g.varints.push_back(f.varint()); break;
        case pb::UnknownField::TYPE_FIXED32: g.fixed32s.push_back(f.fixed32()); break;
        case pb::UnknownField::TYPE_FIXED64: g.fixed64s.push_back(f.fixed64()); break;
        case pb::UnknownField::TYPE_LENGTH_DELIMITED: g.lengthDelimited.push_back(f.length_delimited()); break;
        case pb::UnknownField::TYPE_GROUP: g.groups.push_back(&f.group()); break;
        }
    }
    return grouped;
}

bool UnknownEquals(const pb::UnknownFieldSet& a, const pb::UnknownFieldSet& b) {
    if (a.empty() && b.empty()) return true;
    auto ga = Grouped(a), gb = Grouped(b);
    if (ga.size() != gb.size()) return false;
    for (auto ia = ga.begin(), ib = gb.begin(); ia != ga.end(); ++ia, ++ib) {
        const UnknownGroup &x = ia->second, &y = ib->second;
        if (ia->first != ib->first || x.varints != y.varints || x.fixed32s != y.fixed32s ||
            x.fixed64s != y.fixed64s || x.lengthDelimited != y.lengthDelimited || x.groups.size() != y.groups.size())
            return false;
        for (size_t i = 0; i < x.groups.size(); ++i)
            if (!UnknownEquals(*x.groups[i], *y.groups[i])) return false;
    }
    return true;
}

uint32_t Mix(uint64_t v) {
    v += 0x9E3779B97F4A7C15ull;
    v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ull;
    v = (v ^ (v >> 27)) * 0x94D049BB133111EBull;
    v ^= v >> 31;
    return static_cast<uint32_t>(v ^ (v >> 32));
}

uint32_t TextHash(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

uint32_t UnknownHash(const pb::UnknownFieldSet& set) {
    uint32_t hash = 0;
    for (const auto& [number, g] : Grouped(set)) {
        uint32_t h = Mix(static_cast<uint64_t>(number));
        for (uint64_t v : g.varints) h = h * 31 + Mix(v);
        for (uint32_t v : g.fixed32s) h = h * 31 + Mix(v ^ 0x5000000000ull);
        for (uint64_t v : g.fixed64s) h = h * 31 + Mix(v) + 1;
        for (const std::string& v : g.lengthDelimited) h = h * 31 + TextHash(v);
        for (const pb::UnknownFieldSet* v : g.groups) h = h * 31 + UnknownHash(*v);
        hash ^= h;  // numbers in any order
    }
    return hash;
}

bool ElementEquals(const pb::Message& a, const pb::Message& b, const FD* field, int i);
uint32_t ElementHash(const pb::Message& m, const FD* field, int i);
uint32_t MessageHash(const pb::Message& m);

// A map entry's key as text, so keys of any type can be looked up.
std::string MapKey(const pb::Message& entry) {
    const FD* key = entry.GetDescriptor()->map_key();
    const pb::Reflection* r = entry.GetReflection();
    switch (key->cpp_type()) {
    case FD::CPPTYPE_STRING: return "s" + r->GetString(entry, key);
    case FD::CPPTYPE_INT32: return std::to_string(r->GetInt32(entry, key));
    case FD::CPPTYPE_INT64: return std::to_string(r->GetInt64(entry, key));
    case FD::CPPTYPE_UINT32: return std::to_string(r->GetUInt32(entry, key));
    case FD::CPPTYPE_UINT64: return std::to_string(r->GetUInt64(entry, key));
    case FD::CPPTYPE_BOOL: return r->GetBool(entry, key) ? "t" : "f";
    default: return {};
    }
}

bool MapEquals(const pb::Message& a, const pb::Message& b, const FD* field) {
    const pb::Reflection* r = a.GetReflection();
    int n = r->FieldSize(a, field);
    if (n != r->FieldSize(b, field)) return false;
    std::unordered_map<std::string, const pb::Message*> byKey;
    for (int i = 0; i < n; ++i) {
        const pb::Message& entry = r->GetRepeatedMessage(b, field, i);
        byKey[MapKey(entry)] = &entry;
    }
    const FD* value = field->message_type()->map_value();
    for (int i = 0; i < n; ++i) {
        const pb::Message& entry = r->GetRepeatedMessage(a, field, i);
        auto found = byKey.find(MapKey(entry));
        if (found == byKey.end()) return false;
        const pb::Message& other = *found->second;
        if (value->cpp_type() == FD::CPPTYPE_MESSAGE) {
            bool ha = entry.GetReflection()->HasField(entry, value), hb = other.GetReflection()->HasField(other, value);
            if (ha != hb) return false;
            if (ha && !Equals(entry.GetReflection()->GetMessage(entry, value), other.GetReflection()->GetMessage(other, value)))
                return false;
        } else if (!Equals(entry, other)) {
            return false;
        }
    }
    return true;
}

bool SingularEquals(const pb::Message& a, const pb::Message& b, const FD* field) {
    const pb::Reflection* ra = a.GetReflection();
    const pb::Reflection* rb = b.GetReflection();
    switch (field->cpp_type()) {
    case FD::CPPTYPE_INT32: return ra->GetInt32(a, field) == rb->GetInt32(b, field);
    case FD::CPPTYPE_INT64: return ra->GetInt64(a, field) == rb->GetInt64(b, field);
    case FD::CPPTYPE_UINT32: return ra->GetUInt32(a, field) == rb->GetUInt32(b, field);
    case FD::CPPTYPE_UINT64: return ra->GetUInt64(a, field) == rb->GetUInt64(b, field);
    case FD::CPPTYPE_BOOL: return ra->GetBool(a, field) == rb->GetBool(b, field);
    case FD::CPPTYPE_ENUM: return ra->GetEnumValue(a, field) == rb->GetEnumValue(b, field);
    case FD::CPPTYPE_FLOAT:
        return std::bit_cast<uint32_t>(ra->GetFloat(a, field)) == std::bit_cast<uint32_t>(rb->GetFloat(b, field));
    case FD::CPPTYPE_DOUBLE:
        return std::bit_cast<uint64_t>(ra->GetDouble(a, field)) == std::bit_cast<uint64_t>(rb->GetDouble(b, field));
    case FD::CPPTYPE_STRING: {
        std::string sa, sb;
        return ra->GetStringReference(a, field, &sa) == rb->GetStringReference(b, field, &sb);
    }
    case FD::CPPTYPE_MESSAGE: {
        bool ha = ra->HasField(a, field), hb = rb->HasField(b, field);
        if (ha != hb) return false;
        return !ha || Equals(ra->GetMessage(a, field), rb->GetMessage(b, field));
    }
    }
    return false;
}

bool ElementEquals(const pb::Message& a, const pb::Message& b, const FD* field, int i) {
    const pb::Reflection* ra = a.GetReflection();
    const pb::Reflection* rb = b.GetReflection();
    switch (field->cpp_type()) {
    case FD::CPPTYPE_INT32: return ra->GetRepeatedInt32(a, field, i) == rb->GetRepeatedInt32(b, field, i);
    case FD::CPPTYPE_INT64: return ra->GetRepeatedInt64(a, field, i) == rb->GetRepeatedInt64(b, field, i);
    case FD::CPPTYPE_UINT32: return ra->GetRepeatedUInt32(a, field, i) == rb->GetRepeatedUInt32(b, field, i);
    case FD::CPPTYPE_UINT64: return ra->GetRepeatedUInt64(a, field, i) == rb->GetRepeatedUInt64(b, field, i);
    case FD::CPPTYPE_BOOL: return ra->GetRepeatedBool(a, field, i) == rb->GetRepeatedBool(b, field, i);
    case FD::CPPTYPE_ENUM: return ra->GetRepeatedEnumValue(a, field, i) == rb->GetRepeatedEnumValue(b, field, i);
    case FD::CPPTYPE_FLOAT:
        return std::bit_cast<uint32_t>(ra->GetRepeatedFloat(a, field, i)) ==
               std::bit_cast<uint32_t>(rb->GetRepeatedFloat(b, field, i));
    case FD::CPPTYPE_DOUBLE:
        return std::bit_cast<uint64_t>(ra->GetRepeatedDouble(a, field, i)) ==
               std::bit_cast<uint64_t>(rb->GetRepeatedDouble(b, field, i));
    case FD::CPPTYPE_STRING: {
        std::string sa, sb;
        return ra->GetRepeatedStringReference(a, field, i, &sa) == rb->GetRepeatedStringReference(b, field, i, &sb);
    }
    case FD::CPPTYPE_MESSAGE:
        return Equals(ra->GetRepeatedMessage(a, field, i), rb->GetRepeatedMessage(b, field, i));
    }
    return false;
}

// The hash of a singular field, or 0 when it is at its default (by the writing test).
uint32_t SingularHash(const pb::Message& m, const FD* field) {
    const pb::Reflection* r = m.GetReflection();
    uint64_t salt = static_cast<uint64_t>(field->number()) << 40;
    switch (field->cpp_type()) {
    case FD::CPPTYPE_INT32: { auto v = r->GetInt32(m, field); return v ? Mix(salt ^ static_cast<uint32_t>(v)) : 0; }
    case FD::CPPTYPE_INT64: { auto v = r->GetInt64(m, field); return v ? Mix(salt ^ static_cast<uint64_t>(v)) : 0; }
    case FD::CPPTYPE_UINT32: { auto v = r->GetUInt32(m, field); return v ? Mix(salt ^ v) : 0; }
    case FD::CPPTYPE_UINT64: { auto v = r->GetUInt64(m, field); return v ? Mix(salt ^ v) : 0; }
    case FD::CPPTYPE_BOOL: return r->GetBool(m, field) ? Mix(salt ^ 1) : 0;
    case FD::CPPTYPE_ENUM: { auto v = r->GetEnumValue(m, field); return v ? Mix(salt ^ static_cast<uint32_t>(v)) : 0; }
    case FD::CPPTYPE_FLOAT: { float v = r->GetFloat(m, field); return v != 0.0f || std::isnan(v) ? Mix(salt ^ std::bit_cast<uint32_t>(v)) : 0; }
    case FD::CPPTYPE_DOUBLE: { double v = r->GetDouble(m, field); return v != 0.0 || std::isnan(v) ? Mix(salt ^ std::bit_cast<uint64_t>(v)) : 0; }
    case FD::CPPTYPE_STRING: {
        std::string scratch;
        const std::string& v = r->GetStringReference(m, field, &scratch);
        return v.empty() ? 0 : TextHash(v) ^ Mix(salt);
    }
    case FD::CPPTYPE_MESSAGE: return r->HasField(m, field) ? MessageHash(r->GetMessage(m, field)) : 0;
    }
    return 0;
}

uint32_t ElementHash(const pb::Message& m, const FD* field, int i) {
    const pb::Reflection* r = m.GetReflection();
    switch (field->cpp_type()) {
    case FD::CPPTYPE_INT32: return Mix(static_cast<uint32_t>(r->GetRepeatedInt32(m, field, i)));
    case FD::CPPTYPE_INT64: return Mix(static_cast<uint64_t>(r->GetRepeatedInt64(m, field, i)));
    case FD::CPPTYPE_UINT32: return Mix(r->GetRepeatedUInt32(m, field, i));
    case FD::CPPTYPE_UINT64: return Mix(r->GetRepeatedUInt64(m, field, i));
    case FD::CPPTYPE_BOOL: return Mix(r->GetRepeatedBool(m, field, i) ? 1 : 0);
    case FD::CPPTYPE_ENUM: return Mix(static_cast<uint32_t>(r->GetRepeatedEnumValue(m, field, i)));
    case FD::CPPTYPE_FLOAT: return Mix(std::bit_cast<uint32_t>(r->GetRepeatedFloat(m, field, i)));
    case FD::CPPTYPE_DOUBLE: return Mix(std::bit_cast<uint64_t>(r->GetRepeatedDouble(m, field, i)));
    case FD::CPPTYPE_STRING: {
        std::string scratch;
        return TextHash(r->GetRepeatedStringReference(m, field, i, &scratch));
    }
    case FD::CPPTYPE_MESSAGE: return MessageHash(r->GetRepeatedMessage(m, field, i));
    }
    return 0;
}

uint32_t MessageHash(const pb::Message& m) {
    const pb::Descriptor* type = m.GetDescriptor();
    const pb::Reflection* r = m.GetReflection();
    uint32_t hash = 1;
    for (int i = 0; i < type->field_count(); ++i) {
        const FD* field = type->field(i);
        if (field->is_map()) {
            uint32_t entries = 0;  // entries in any order
            int n = r->FieldSize(m, field);
            for (int k = 0; k < n; ++k) {
                const pb::Message& entry = r->GetRepeatedMessage(m, field, k);
                entries ^= TextHash(MapKey(entry)) * 31 + MessageHash(entry);
            }
            hash ^= entries;
        } else if (field->is_repeated()) {
            uint32_t list = 0;
            int n = r->FieldSize(m, field);
            for (int k = 0; k < n; ++k) list = list * 31 + ElementHash(m, field, k);
            hash ^= list;
        } else if (field->real_containing_oneof()) {
            if (r->HasField(m, field)) hash ^= SingularHash(m, field) ^ static_cast<uint32_t>(field->number());
        } else {
            hash ^= SingularHash(m, field);
        }
    }
    const pb::UnknownFieldSet& unknown = r->GetUnknownFields(m);
    if (!unknown.empty()) hash ^= UnknownHash(unknown);
    return hash;
}

}  // namespace

std::string Encode(const pb::Message& message) {
    std::string bytes;
    // Sized once and written in place: what SerializeToString does, less its amortised reserve.
    const size_t size = message.ByteSizeLong();
    if (size > static_cast<size_t>(INT_MAX)) {
        message.SerializeToString(&bytes);  // refuses, and logs why
        return bytes;
    }
    bytes.resize(size);
    message.SerializeWithCachedSizesToArray(reinterpret_cast<uint8_t*>(bytes.data()));
    // A float or double written at negative zero is its tag, then 00 00 00 80 (00 x7 80): bytes
    // without 00 00 00 80, types without such fields and bytes without such a tag before it have
    // nothing to leave out. Otherwise a walk of the bytes along the type's plan tells whether a
    // float field holds one, before any reflection.
    if (!MayHoldNegativeZero(bytes, nullptr)) return bytes;
    const FloatPlan* plan = PlanFor(message.GetDescriptor());
    if (plan->Empty() || !MayHoldNegativeZero(bytes, plan)) return bytes;
    const auto* begin = reinterpret_cast<const uint8_t*>(bytes.data());
    if (!WritesNegativeZero(begin, begin + bytes.size(), *plan, 0)) return bytes;
    std::unique_ptr<pb::Message> holder;
    const pb::Message& clean = WithoutNegativeZero(message, holder);
    if (&clean != &message) {
        bytes.clear();
        clean.SerializeToString(&bytes);
    }
    return bytes;
}

size_t EncodedSize(const pb::Message& message) {
    std::unique_ptr<pb::Message> holder;
    return WithoutNegativeZero(message, holder).ByteSizeLong();
}

namespace {

// DecodeInto past the check: into an empty target, or bytes the check did not pass.
[[gnu::noinline]] bool DecodeIntoCarefully(std::string_view bytes, pb::Message& target, bool empty) {
    if (empty) {
        if (ParseFresh(bytes, target)) return true;
        target.Clear();
        return false;
    }
    // Bytes the runtime may refuse, or that need mending, go into a copy that replaces the
    // target only once they are taken.
    RouteRuntimeLog();
    std::unique_ptr<pb::Message> work(target.New());
    work->CopyFrom(target);
    if (!MergeBuffer(bytes, *work) && !MergeMended(bytes, *work, &target)) return false;
    target.GetReflection()->Swap(&target, work.get());
    return true;
}

}  // namespace

bool DecodeInto(std::string_view bytes, pb::Message& target) {
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
    // A target that holds fields takes the bytes in place once the check has passed them: the
    // check passes nothing the runtime refuses (or complains of), so the target never holds a part
    // of them. An empty one (the usual target) parses as a new message, and a failure is undone by
    // clearing it again. Whether it is empty costs ByteSizeLong(), a walk of all it holds, so that
    // is asked first only of a target never sized to more than nothing: a new message, as a rule.
    const bool unsized = target.GetCachedSize() == 0;
    if (unsized && target.ByteSizeLong() == 0) return DecodeIntoCarefully(bytes, target, true);
    const CheckPlan* plan = CheckPlanFor(target);
    const auto* begin = reinterpret_cast<const uint8_t*>(bytes.data());
    const uint8_t* end = begin + bytes.size();
    if (!plan->careful && SurelyParses(begin, end, end, plan)) return MergeBuffer(bytes, target, true);
    return DecodeIntoCarefully(bytes, target, !unsized && target.ByteSizeLong() == 0);
}

namespace detail {
bool ParseLenient(std::string_view bytes, pb::Message& fresh) { return ParseFresh(bytes, fresh); }
}  // namespace detail

bool Equals(const pb::Message& a, const pb::Message& b) {
    if (&a == &b) return true;
    const pb::Descriptor* type = a.GetDescriptor();
    if (type != b.GetDescriptor()) return false;
    const pb::Reflection* ra = a.GetReflection();
    const pb::Reflection* rb = b.GetReflection();
    for (int i = 0; i < type->field_count(); ++i) {
        const FD* field = type->field(i);
        if (field->is_map()) {
            if (!MapEquals(a, b, field)) return false;
        } else if (field->is_repeated()) {
            int n = ra->FieldSize(a, field);
            if (n != rb->FieldSize(b, field)) return false;
            for (int k = 0; k < n; ++k)
                if (!ElementEquals(a, b, field, k)) return false;
        } else if (field->real_containing_oneof()) {
            bool ha = ra->HasField(a, field), hb = rb->HasField(b, field);
            if (ha != hb || (ha && !SingularEquals(a, b, field))) return false;
        } else if (!SingularEquals(a, b, field)) {
            return false;
        }
    }
    return UnknownEquals(ra->GetUnknownFields(a), rb->GetUnknownFields(b));
}

int32_t Hash(const pb::Message& message) {
    return static_cast<int32_t>(MessageHash(message));
}

std::string ToJsonText(const pb::Message& message) {
    std::unique_ptr<pb::Message> holder;
    const pb::Message& clean = WithoutNegativeZero(message, holder);
    std::string json;
    pb::util::JsonPrintOptions options;
    options.always_print_primitive_fields = false;
    options.preserve_proto_field_names = false;
    options.always_print_enums_as_ints = false;
    if (!pb::util::MessageToJsonString(clean, &json, options).ok()) return "{}";
    return json;
}

std::string ToIndentedJsonText(const pb::Message& message) {
    pb::util::JsonPrintOptions options;
    options.add_whitespace = true;
    std::string json;
    (void)pb::util::MessageToJsonString(message, &json, options);
    return json;
}

std::string ConstantName(std::string_view valueName) {
    std::string name;
    name.reserve(valueName.size());
    char previous = '_';  // the start counts as after an underscore
    for (char c : valueName) {
        if (c == '_') {
            previous = c;
            continue;
        }
        auto uc = static_cast<unsigned char>(c);
        bool afterBreak = previous == '_' || std::isdigit(static_cast<unsigned char>(previous));
        if (afterBreak) name.push_back(static_cast<char>(std::toupper(uc)));
        else if (std::isupper(static_cast<unsigned char>(previous))) name.push_back(static_cast<char>(std::tolower(uc)));
        else name.push_back(c);
        previous = c;
    }
    return name;
}

std::string EnumConstantName(const pb::EnumDescriptor* type, int number) {
    const pb::EnumValueDescriptor* value = type ? type->FindValueByNumber(number) : nullptr;
    if (!value) return std::to_string(number);
    return ConstantName(value->name());
}

}  // namespace protos
