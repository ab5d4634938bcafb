#include <algorithm>
#include <string_view>

#include "Runtime/Services/Localization/Localization.h"
#include "platform/shaping/ArabicShaper.h"

namespace Orvane::Localization {

namespace {

// Length of the UTF-8 sequence that starts at `i`; a malformed one counts as a single byte so
// that reversing never drops or merges bytes.
size_t SequenceLength(std::string_view text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t len = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (len == 1 || lead >= 0xF8 || i + len > text.size()) return 1;
    for (size_t k = 1; k < len; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    }
    return len;
}

// The characters in reverse order (whole characters, not bytes).
std::string ReverseCharacters(std::string_view text) {
    std::string out(text.size(), '\0');
    size_t write = text.size();
    for (size_t i = 0; i < text.size();) {
        const size_t len = SequenceLength(text, i);
        write -= len;
        std::copy_n(text.begin() + static_cast<long>(i), len, out.begin() + static_cast<long>(write));
        i += len;
    }
    return out;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    size_t last = 0;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, last)) {
        out.append(text, last, at - last);
        out.append(to);
        last = at + from.size();
    }
    if (last == 0) return;
    out.append(text, last);
    text = std::move(out);
}

// The next "close" character or line feed at or after a position, for positions that only grow:
// each scan starts past the previous hit, so all scans together read the text once.
class CloseFinder {
public:
    CloseFinder(std::string_view text, char close) : text(text), stops{close, '\n'} {}
    // Where the run from `from` closes; npos when a line feed or the end comes first.
    size_t From(size_t from) {
        if (!scanned || (hit != std::string_view::npos && hit < from)) {
            hit = text.find_first_of(std::string_view(stops, 2), from);
            scanned = true;
        }
        return hit != std::string_view::npos && text[hit] == stops[0] ? hit : std::string_view::npos;
    }

private:
    std::string_view text;
    char stops[2];
    size_t hit = std::string_view::npos;
    bool scanned = false;
};

struct Span {
    size_t at;
    size_t length;
};

// The markup that the processor must not see, in order: "[...]", "{...}", "<b>", "</b>",
// "<size=N>", "<size=N%>", "</size>", "<color=\"#...>", "<color=#...>" and "</color>"; each
// bracketed run ends at its first closing character and never crosses a line feed. Texts are
// outside input, so this is one forward scan without backtracking.
std::vector<Span> FindMarkup(std::string_view line) {
    std::vector<Span> found;
    CloseFinder square(line, ']');
    CloseFinder curly(line, '}');
    CloseFinder angle(line, '>');
    const auto startsAt = [&](size_t at, std::string_view what) { return line.substr(at, what.size()) == what; };
    // The length of the markup at `at`, or 0 when none starts there.
    const auto markupAt = [&](size_t at) -> size_t {
        const auto closedBy = [&](CloseFinder& finder, size_t from) {
            const size_t end = finder.From(from);
            return end == std::string_view::npos ? 0 : end + 1 - at;
        };
        if (line[at] == '[') return closedBy(square, at + 1);
        if (line[at] == '{') return closedBy(curly, at + 1);
        for (const std::string_view tag : {"<b>", "</b>", "</size>", "</color>"}) {
            if (startsAt(at, tag)) return tag.size();
        }
        if (startsAt(at, "<color=\"#")) return closedBy(angle, at + 9);
        if (startsAt(at, "<color=#")) return closedBy(angle, at + 8);
        if (startsAt(at, "<size=")) {
            size_t end = at + 6;
            while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
            if (end == at + 6) return 0;
            if (end < line.size() && line[end] == '%') ++end;
            return end < line.size() && line[end] == '>' ? end + 1 - at : 0;
        }
        return 0;
    };
    for (size_t at = line.find_first_of("[{<"); at != std::string_view::npos; at = line.find_first_of("[{<", at)) {
        const size_t length = markupAt(at);
        if (length == 0) {
            ++at;
            continue;
        }
        found.push_back(Span{at, length});
        at += length;
    }
    return found;
}

std::string ProcessLine(std::string_view line, const LocalizationSupport::ProcessorFunction& processor, bool forRTL) {
    std::vector<std::string> chunks;
    std::vector<std::string> markup;
    size_t last = 0;
    for (const Span& span : FindMarkup(line)) {
        chunks.emplace_back(line.substr(last, span.at - last));
        markup.emplace_back(line.substr(span.at, span.length));
        last = span.at + span.length;
    }
    if (markup.empty()) {
        const std::string processed = processor(std::string(line));
        return forRTL ? ReverseCharacters(processed) : processed;
    }
    chunks.emplace_back(line.substr(last));
    for (auto& chunk : chunks) chunk = processor(chunk);

    std::string out;
    if (forRTL) {
        for (size_t i = 0; i < chunks.size(); ++i) {
            out += ReverseCharacters(chunks[i]);
            if (i < markup.size()) out += markup[i];
        }
        return out;
    }
    // The processed chunks come in display order for a left-to-right renderer, so the line's
    // chunks go in reverse; each tag stays between the same two chunks.
    std::reverse(chunks.begin(), chunks.end());
    out += chunks[0];
    for (size_t i = 1; i < chunks.size(); ++i) {
        out += markup[i - 1];
        out += chunks[i];
    }
    return out;
}

}  // namespace

const std::vector<LanguageEnum>& LocalizationSupport::supportedLanguages() {
    static const std::vector<LanguageEnum> languages{LanguageEnum::Arabic};
    return languages;
}

const std::vector<LocalizationSupport::ProcessorFunction>& LocalizationSupport::localizationProcessors() {
    static const std::vector<ProcessorFunction> processors{&LocalizationSupport::ProcessArabic};
    return processors;
}

const std::vector<LanguageEnum>& LocalizationSupport::rightToLeftLanguages() {
    static const std::vector<LanguageEnum> languages{LanguageEnum::Arabic};
    return languages;
}

bool LocalizationSupport::NeedsSupport(LanguageEnum language) {
    const auto& list = supportedLanguages();
    return std::find(list.begin(), list.end(), language) != list.end();
}

bool LocalizationSupport::IsRightToLeft(LanguageEnum language) {
    const auto& list = rightToLeftLanguages();
    return std::find(list.begin(), list.end(), language) != list.end();
}

std::string LocalizationSupport::ApplyLanguageSupport(const std::string& text, LanguageEnum language, bool forRTL) {
    const auto& languages = supportedLanguages();
    const auto at = static_cast<size_t>(std::find(languages.begin(), languages.end(), language) - languages.begin());
    const auto& processors = localizationProcessors();
    if (at >= languages.size() || at >= processors.size() || !processors[at]) return text;
    return ProcessWithSpecialCharacters(text, processors[at], forRTL);
}

std::string LocalizationSupport::ProcessWithSpecialCharacters(const std::string& text, const ProcessorFunction& processor,
                                                              bool forRTL) {
    // Each line is followed by the very character that ended it, so a "\r" before a line feed
    // stays where it was.
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    const std::string_view all(text);
    size_t start = 0;
    for (;;) {
        const size_t end = all.find_first_of("\n|", start);
        out += ProcessLine(all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start),
                           processor, forRTL);
        if (end == std::string_view::npos) break;
        out += all[end];
        start = end + 1;
    }
    return out;
}

std::string LocalizationSupport::ProcessArabic(const std::string& text) {
    // Padded, each bracket and dash is a word of its own to the shaper.
    std::string padded;
    padded.reserve(text.size() * 2);
    for (const char c : text) {
        if (std::string_view("-()<>[]{}").find(c) != std::string_view::npos) {
            padded += ' ';
            padded += c;
            padded += ' ';
        } else {
            padded += c;
        }
    }
    std::string shaped = platform::shaping::ArabicShaper::Fix(padded, false, false);
    static constexpr std::string_view kPadded[][2] = {
        {" } ", "}"}, {" { ", "{"}, {" ] ", "]"}, {" [ ", "["}, {" > ", ">"},
        {" < ", "<"}, {" ) ", ")"}, {" ( ", "("}, {" - ", "-"},
    };
    for (const auto& [from, to] : kPadded) ReplaceAll(shaped, from, to);
    return shaped;
}

}  // namespace Orvane::Localization
