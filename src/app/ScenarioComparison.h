#pragma once

#include <string>

namespace fg {

/// The comparison of an expectation: `==`, `!=`, `<`, `<=`, `>`, `>=`, or `~=` (within a tolerance).
class ScenarioComparison {
public:
    enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Near };

    /// Reads an operator word; throws ScenarioFailure for anything else.
    static ScenarioComparison parse(const std::string& word);

    Op op() const { return op_; }
    /// `==` and `!=`, the only ones that references, strings and booleans take.
    bool isEquality() const { return op_ == Op::Equal || op_ == Op::NotEqual; }
    /// `got OP want` (for `~=`: |got - want| <= tolerance).
    bool holds(double got, double want, double tolerance = 0.0) const;
    /// For values that only compare as equal or not: applies `==` or `!=` to `equal`.
    bool holdsEquality(bool equal) const { return op_ == Op::Equal ? equal : !equal; }

private:
    explicit ScenarioComparison(Op op)
        : op_(op)
    {
    }
    Op op_;
};

} // namespace fg
