#include "evaluation/working.h"

#include <limits>

namespace {

using Value = std::optional<std::int64_t>;

bool is_product(QChar op) {
    return op == u'×' || op == u'÷';
}

// One operation, exact in the integers of N: nothing for a division by 0 or with a remainder,
// or a result beyond N. Unlike the two- and three-operand rules, 0 may be divided.
template <typename N> std::optional<N> exact_in(QChar op, N left, N right) {
    N result = 0;
    bool overflow = false;
    switch (op.unicode()) {
    case u'+':
        overflow = __builtin_add_overflow(left, right, &result);
        break;
    case u'-':
        overflow = __builtin_sub_overflow(left, right, &result);
        break;
    case u'×':
        overflow = __builtin_mul_overflow(left, right, &result);
        break;
    case u'÷':
        if (right == 0)
            return std::nullopt;
        // The one quotient beyond N: the smallest number divided by -1.
        if (right == -1)
            overflow = __builtin_sub_overflow(N(0), left, &result);
        else if (left % right != 0)
            return std::nullopt;
        else
            result = left / right;
        break;
    default:
        return std::nullopt;
    }
    return overflow ? std::nullopt : std::optional<N>(result);
}

Value exact(QChar op, std::int64_t left, std::int64_t right) {
    return exact_in<std::int64_t>(op, left, right);
}

Value step(QChar op, std::int64_t left, std::int64_t right, Working& working) {
    const Value result = exact(op, left, right);
    if (result)
        working.add({op, left, right, *result});
    return result;
}

// n values joined by n - 1 operators, without brackets: each product is worked out as it comes,
// and added to the sum when the next "+" or "-" (or the end) closes it.
Value flat_value(const std::int64_t* values, const QChar* ops, int n, Working& working) {
    std::int64_t term = values[0];
    std::int64_t sum = 0;
    QChar sum_op; // the operator that joins the current term to the sum; none for the first term
    for (int i = 0; i + 1 < n; ++i) {
        if (is_product(ops[i])) {
            const Value product = step(ops[i], term, values[i + 1], working);
            if (!product)
                return std::nullopt;
            term = *product;
            continue;
        }
        if (sum_op.isNull()) {
            sum = term;
        } else {
            const Value joined = step(sum_op, sum, term, working);
            if (!joined)
                return std::nullopt;
            sum = *joined;
        }
        sum_op = ops[i];
        term = values[i + 1];
    }
    return sum_op.isNull() ? Value(term) : step(sum_op, sum, term, working);
}

// The operands and operators outside the brackets, the brackets standing as one operand of
// value inner.
struct Outside {
    std::array<std::int64_t, most_operands> values{};
    std::array<QChar, most_operands - 1> ops{};
    int count = 0;
};

Outside outside_of(const QuestionForm& form, std::int64_t inner) {
    Outside outside;
    for (int i = 0; i < form.open; ++i) {
        outside.values[outside.count] = form.operands[i];
        outside.ops[outside.count++] = form.operators[i];
    }
    outside.values[outside.count++] = inner;
    for (int i = form.close + 1; i < form.count; ++i) {
        outside.ops[outside.count - 1] = form.operators[i - 1];
        outside.values[outside.count++] = form.operands[i];
    }
    return outside;
}

Value inner_value(const QuestionForm& form, Working& working) {
    return flat_value(&form.operands[form.open], &form.operators[form.open],
                      form.close - form.open + 1, working);
}

// A run of values joined by "×" and "÷" only, worked out left to right.
Value product_value(const std::int64_t* values, const QChar* ops, int n) {
    Working ignored;
    return flat_value(values, ops, n, ignored);
}

// Working back goes through numbers that forward work never meets (the sum of the other terms,
// say), so it is done in 128 bits; only the blank's number must come back within 64.
__extension__ using Big = __int128;
using BigValue = std::optional<Big>;

BigValue exact_big(QChar op, Big left, Big right) {
    return exact_in<Big>(op, left, right);
}

// The x with first op x = wanted, within a product. Where first is 0 (for "×") or wanted is 0
// (for "÷") the rest leaves x open, or has none: nothing either way.
BigValue undo_right(QChar op, std::int64_t first, Big wanted) {
    if (op == u'×')
        return first == 0 ? BigValue() : exact_big(u'÷', wanted, first);
    return wanted == 0 ? BigValue() : exact_big(u'÷', first, wanted);
}

// The x with x op last = wanted, within a product: nothing where last is 0.
BigValue undo_left(QChar op, std::int64_t last, Big wanted) {
    if (last == 0)
        return std::nullopt;
    return exact_big(op == u'×' ? u'÷' : u'×', wanted, last);
}

// The value of item unknown of the product values[first..last] that makes the product wanted.
BigValue solve_product(const std::int64_t* values, const QChar* ops, int first, int last,
                       int unknown, Big wanted) {
    BigValue item = wanted;
    for (int k = last; k > unknown && item; --k)
        item = undo_left(ops[k - 1], values[k], *item);
    if (!item || unknown == first)
        return item;
    const Value before = product_value(&values[first], &ops[first], unknown - first);
    return before ? undo_right(ops[unknown - 1], *before, *item) : BigValue();
}

// The value of item unknown of a run without brackets that makes the run's value wanted: the
// other terms are summed with their signs, then the unknown's own term is undone.
BigValue solve_flat(const std::int64_t* values, const QChar* ops, int n, int unknown, Big wanted) {
    Big others = 0;
    bool unknown_subtracted = false;
    int unknown_first = 0;
    int unknown_last = 0;
    for (int first = 0; first < n;) {
        int last = first;
        while (last + 1 < n && is_product(ops[last]))
            ++last;
        const bool subtracted = first > 0 && ops[first - 1] == u'-';
        if (unknown >= first && unknown <= last) {
            unknown_subtracted = subtracted;
            unknown_first = first;
            unknown_last = last;
        } else {
            const Value term = product_value(&values[first], &ops[first], last - first + 1);
            if (!term)
                return std::nullopt;
            others += subtracted ? -Big(*term) : Big(*term);
        }
        first = last + 1;
    }
    const Big term = unknown_subtracted ? others - wanted : wanted - others;
    return solve_product(values, ops, unknown_first, unknown_last, unknown, term);
}

BigValue solve_blank(const QuestionForm& form) {
    if (!form.has_brackets())
        return solve_flat(form.operands.data(), form.operators.data(), form.count, form.blank,
                          form.stated);
    if (form.blank >= form.open && form.blank <= form.close) {
        const Outside outside = outside_of(form, 0);
        const BigValue inner = solve_flat(outside.values.data(), outside.ops.data(), outside.count,
                                          form.open, form.stated);
        return inner ? solve_flat(&form.operands[form.open], &form.operators[form.open],
                                  form.close - form.open + 1, form.blank - form.open, *inner)
                     : BigValue();
    }
    Working ignored;
    const Value inner = inner_value(form, ignored);
    if (!inner)
        return std::nullopt;
    const Outside outside = outside_of(form, *inner);
    const int unknown = form.blank < form.open ? form.blank : form.blank - (form.close - form.open);
    return solve_flat(outside.values.data(), outside.ops.data(), outside.count, unknown,
                      form.stated);
}

} // namespace

Working work_out(const QuestionForm& form) {
    Working working;
    if (!form.has_brackets()) {
        working.value =
            flat_value(form.operands.data(), form.operators.data(), form.count, working);
        return working;
    }
    const Value inner = inner_value(form, working);
    if (!inner)
        return working;
    const Outside outside = outside_of(form, *inner);
    working.value = flat_value(outside.values.data(), outside.ops.data(), outside.count, working);
    return working;
}

// Worked back from the value; the number found is put in and the question worked forward again,
// so that a number that only undoes the operations, but fails one of them going forward (an
// overflow on the way), is not taken.
std::optional<std::int64_t> blank_value(const QuestionForm& form) {
    if (!form.has_blank())
        return std::nullopt;
    const BigValue value = solve_blank(form);
    if (!value || *value < std::numeric_limits<std::int64_t>::min() ||
        *value > std::numeric_limits<std::int64_t>::max())
        return std::nullopt;
    QuestionForm filled = form;
    filled.operands[form.blank] = static_cast<std::int64_t>(*value);
    filled.blank = -1;
    const Working forward = work_out(filled);
    return forward.value == form.stated ? Value(filled.operands[form.blank]) : Value();
}
