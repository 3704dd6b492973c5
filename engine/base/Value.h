#pragma once

#include <string>

#include "engine/base/Object.h"

namespace engine {

/// Boxed int: how integers travel inside arrays and dictionaries (every JSON number is one).
class Integer : public Object {
public:
    explicit Integer(int value) : m_value(value) {}
    static Integer* create(int value);
    [[nodiscard]] int getValue() const { return m_value; }

private:
    int m_value;
};

/// Boxed floating-point number.
class Float : public Object {
public:
    explicit Float(double value) : m_value(value) {}
    static Float* create(double value);
    [[nodiscard]] double getValue() const { return m_value; }

private:
    double m_value;
};

/// Boxed bool.
class Bool : public Object {
public:
    explicit Bool(bool value) : m_value(value) {}
    static Bool* create(bool value);
    [[nodiscard]] bool getValue() const { return m_value; }

private:
    bool m_value;
};

/// Boxed UTF-8 text.
class String : public Object {
public:
    explicit String(std::string value) : m_value(std::move(value)) {}
    String(const char* text, std::size_t length) : m_value(text, length) {}
    static String* create(std::string value);
    [[nodiscard]] const std::string& getString() const { return m_value; }
    [[nodiscard]] const char* getCString() const { return m_value.c_str(); }

private:
    std::string m_value;
};

}  // namespace engine
