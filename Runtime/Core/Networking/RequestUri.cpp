/*
 * Splits absolute addresses into parts, puts them back together, and percent-encodes text for use
 * in them. Parse cuts from the left for scheme and authority, then takes fragment and query off
 * the remainder, leaving the path. Origin and ToString build on those parts, with Origin filling
 * in the default port so that equal origins compare equal as text.
 */
#include "Runtime/Core/Networking/RequestUri.h"

#include <cctype>

#include "Runtime/Core/Networking/NameValueCollection.h"

namespace Orvane::Platform::Networking {

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // The unsigned value is needed because isalnum is undefined for negative input and the
        // shift below must not extend a sign.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            // High four bits first, then the low four: a space, 0x20, becomes "%20".
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}

std::string PercentEncodePathSegment(std::string_view text, std::string_view alsoKept) {
    std::string out;
    // Taken before alsoKept is looked at, so ".." becomes "%2E%2E" even when dots are to be kept;
    // "a.b" goes through the loop and keeps its dot.
    if (!text.empty() && text.find_first_not_of('.') == std::string_view::npos) {
        for (size_t i = 0; i < text.size(); ++i) out += "%2E";
        return out;
    }
    out.reserve(text.size());
    for (const char c : text) {
        if (alsoKept.find(c) != std::string_view::npos) {
            out.push_back(c);
        } else {
            out += PercentEncode(std::string_view(&c, 1));
        }
    }
    return out;
}

std::optional<RequestUri> RequestUri::Parse(std::string_view url) {
    RequestUri uri;
    const auto schemeEnd = url.find("://");
    // Rejecting an empty scheme here also guarantees that url[0] exists for the letter check
    // below.
    if (schemeEnd == std::string_view::npos || schemeEnd == 0) return std::nullopt;
    for (const char c : url.substr(0, schemeEnd)) {
        const auto byte = static_cast<unsigned char>(c);
        if (!std::isalnum(byte) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return std::nullopt;
    uri.Scheme = ToLowerInvariant(std::string(url.substr(0, schemeEnd)));
    std::string_view rest = url.substr(schemeEnd + 3);

    const auto authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    rest = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);

    // The last "@" separates user info from host, so "a@b@host" gives the user info "a@b" and the
    // host "host".
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        uri.UserInfo = std::string(authority.substr(0, at));
        authority.remove_prefix(at + 1);
    }
    std::string_view portText;
    // A bracketed literal is handled apart because its own colons would otherwise be taken for the
    // port separator.
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        uri.Host = std::string(authority.substr(0, close + 1));
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            portText = after.substr(1);
        }
    } else {
        const auto colon = authority.find(':');
        uri.Host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
    }
    if (uri.Host.empty()) return std::nullopt;
    uri.Host = ToLowerInvariant(uri.Host);
    if (!portText.empty()) {
        // Five digits reach at most 99999, so the sum below cannot overflow; the range check
        // afterwards rejects 65536 and up. Leading zeros count towards the length.
        if (portText.size() > 5) return std::nullopt;
        std::int32_t port = 0;
        for (const char c : portText) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
            port = port * 10 + (c - '0');
        }
        if (port > 65535) return std::nullopt;
        uri.Port = port;
    }

    // The fragment must come off before the query: in "/a#b?c" the "?" belongs to the fragment
    // "b?c", and Query stays empty.
    const auto hash = rest.find('#');
    if (hash != std::string_view::npos) {
        uri.Fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    const auto question = rest.find('?');
    if (question != std::string_view::npos) {
        uri.Query = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    uri.Path = rest.empty() ? "/" : std::string(rest);
    return uri;
}

std::int32_t RequestUri::EffectivePort() const {
    if (Port) return *Port;
    if (Scheme == "https") return 443;
    if (Scheme == "http") return 80;
    return -1;
}

std::string RequestUri::Origin() const {
    return Scheme + "://" + Host + ":" + std::to_string(EffectivePort());
}

std::string RequestUri::ToString() const {
    std::string text = Scheme + "://";
    if (!UserInfo.empty()) text += UserInfo + "@";
    text += Host;
    if (Port) text += ":" + std::to_string(*Port);
    text += Path;
    if (!Query.empty()) text += "?" + Query;
    if (!Fragment.empty()) text += "#" + Fragment;
    return text;
}

}  // namespace Orvane::Platform::Networking
