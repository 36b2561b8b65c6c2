/*
 * Turns an operator word into a comparison and applies it to two numbers. The constructor is
 * private, so a comparison made from a word comes from parse, which accepts exact spellings and
 * throws otherwise. The tolerance matters to `~=` alone; the other operators compare the doubles
 * exactly.
 */
#include "app/ScenarioComparison.h"

#include "app/ScenarioFailure.h"

#include <cmath>

namespace fg {

ScenarioComparison ScenarioComparison::parse(const std::string& word)
{
    if (word == "==") {
        return ScenarioComparison(Op::Equal);
    }
    if (word == "!=") {
        return ScenarioComparison(Op::NotEqual);
    }
    if (word == "<") {
        return ScenarioComparison(Op::Less);
    }
    if (word == "<=") {
        return ScenarioComparison(Op::LessEqual);
    }
    if (word == ">") {
        return ScenarioComparison(Op::Greater);
    }
    if (word == ">=") {
        return ScenarioComparison(Op::GreaterEqual);
    }
    if (word == "~=") {
        return ScenarioComparison(Op::Near);
    }
    throw ScenarioFailure("'" + word + "' is not one of == != < <= > >= ~=");
}

bool ScenarioComparison::holds(double got, double want, double tolerance) const
{
    switch (op_) {
    case Op::Equal:
        return got == want;
    case Op::NotEqual:
        return got != want;
    case Op::Less:
        return got < want;
    case Op::LessEqual:
        return got <= want;
    case Op::Greater:
        return got > want;
    case Op::GreaterEqual:
        return got >= want;
    // The bound is inclusive: got 1.5, want 1 and tolerance 0.5 holds.
    case Op::Near:
        return std::fabs(got - want) <= tolerance;
    }
    // Not reached while op_ is one of the listed values; it gives the function a result on every
    // path.
    return false;
}

} // namespace fg
