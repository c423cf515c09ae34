#pragma once

#include <string>
#include <utility>
#include <vector>

namespace formula {

enum TLexemeKind : unsigned char {
    lkOpen,      // "("
    lkClose,     // ")"
    lkNumber,    // a number; computed values too
    lkVariable,  // a variable name
    lkFunction,  // a function name
    lkBinary,    // + - * / ^
    lkUnary,     // the unary minus "~"
};

struct TLexeme
{
    std::string Text;
    TLexemeKind Kind = lkNumber;
    int Position = 0;  // 1-based character position in the formula as typed; 0 when computed
};

using TLexemes = std::vector<TLexeme>;

// The parser's lexeme store: a stack during the conversion, an indexed list during the
// evaluation. Entries 0 .. FTop-1 are valid; the top is entry FTop-1. The store grows when
// full, so a formula of any length fits. Operations on entries that do not exist throw
// std::out_of_range.
class TStack
{
public:
    TStack();
    virtual ~TStack() = default;

    void Clear();  // no entries, room for 30
    virtual void Push(const TLexeme& lexeme);
    virtual void Pop(TLexeme& lexeme);
    virtual void Peek(TLexeme& lexeme) const;
    void GetItem(int index, TLexeme& lexeme) const;
    void SetItem(int index, const TLexeme& lexeme);
    void DeleteItem(int index);

    int Top() const { return FTop; }
    int Length() const { return FLength; }

    // The parser's fast paths: no copies of the texts.
    // The entry itself.
    const TLexeme& Item(int index) const
    {
        CheckIndex(index);
        return FData[std::size_t(index)];
    }
    // Takes the lexeme's storage, leaving it that of a spare entry.
    void Push(TLexeme&& lexeme)
    {
        Grow();
        std::swap(FData[std::size_t(FTop)], lexeme);
        ++FTop;
    }
    // Pops the top without handing it out.
    void Discard()
    {
        CheckIndex(FTop - 1);
        --FTop;
    }
    // Pops the top and pushes it on target.
    void MoveTopTo(TStack& target)
    {
        CheckIndex(FTop - 1);
        target.Push(std::move(FData[std::size_t(FTop - 1)]));
        --FTop;
    }

private:
    void CheckIndex(int index) const
    {
        if (index < 0 || index >= FTop)
            OutOfRange(index);
    }
    [[noreturn]] void OutOfRange(int index) const;
    void Grow()  // room for one more entry
    {
        if (FTop == FLength)
            Double();
    }
    void Double();

    int FLength;
    TLexemes FData;
    int FTop;
};

}  // namespace formula
