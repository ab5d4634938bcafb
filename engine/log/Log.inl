#pragma once

#include "engine/text/Format.h"

template <class... Args>
void engine::Log::EmitAbout(LogLevel level, const Object* context, std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        // a plain message is written as it stands, braces and all
        Write(level, std::string(format), context);
    } else {
        std::string text;
        try {
            text = engine::Format(format, args...);
        } catch (const FormatError& e) {
            // a broken log line must not take the caller down: keep the raw text and say why
            Write(level, std::string(format), context);
            Write(LogLevel::Error, std::string("Log format error: ") + e.what(), context);
            return;
        }
        Write(level, std::move(text), context);
    }
}
