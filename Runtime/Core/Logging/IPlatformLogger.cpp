/*
 * Turns what a log call was given into plain data for a record: a source location becomes a short
 * function name, line and path, and the kinds of exception become a message without a stack trace.
 */
#include "Runtime/Core/Logging/IPlatformLogger.h"

#include <string>

namespace Orvane::Platform::Logging {

CallSite CallSite::From(const std::source_location& where) {
    // "void Orvane::Foo::Bar(int) const" -> "Bar", as a caller would name itself. Clang spells an
    // unnamed namespace "(anonymous namespace)", whose parenthesis is not the parameter list.
    std::string full = where.function_name();
    // Without this, "void Orvane::(anonymous namespace)::Bar(int)" would be cut at the first
    // parenthesis and leave no name. The replacement has neither space nor parenthesis, so the
    // cuts below reach "Bar".
    static constexpr std::string_view clangAnonymous = "(anonymous namespace)";
    for (size_t at = full.find(clangAnonymous); at != std::string::npos; at = full.find(clangAnonymous, at))
        full.replace(at, clangAnonymous.size(), "{anonymous}");
    std::string_view name = full;
    if (const size_t paren = name.find('('); paren != std::string_view::npos) name = name.substr(0, paren);
    if (const size_t space = name.rfind(' '); space != std::string_view::npos) name = name.substr(space + 1);
    if (const size_t scope = name.rfind("::"); scope != std::string_view::npos) name = name.substr(scope + 2);
    CallSite site;
    // An empty result leaves Caller unset.
    if (!name.empty()) site.Caller = std::string(name);
    site.Line = static_cast<std::int32_t>(where.line());
    if (where.file_name() && *where.file_name()) site.File = std::string(where.file_name());
    return site;
}

LoggedException LoggedException::From(const std::exception& e) { return LoggedException{e.what(), std::nullopt}; }

LoggedException LoggedException::From(const std::exception_ptr& e) {
    if (!e) return LoggedException{"", std::nullopt};
    try {
        // Rethrowing is the only standard way to see what an exception_ptr holds.
        std::rethrow_exception(e);
    } catch (const std::exception& caught) {
        return From(caught);
    } catch (...) {
        return LoggedException{"Unknown exception", std::nullopt};
    }
}

LoggedException LoggedException::From(const ExceptionPtr& e) {
    if (!e) return LoggedException{"", std::nullopt};
    // The cast selects the std::exception overload.
    return From(static_cast<const std::exception&>(*e));
}

}  // namespace Orvane::Platform::Logging
