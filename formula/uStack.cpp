#include "formula/uStack.h"

#include <stdexcept>
#include <utility>

namespace formula {

TStack::TStack() : FLength(50), FData(50), FTop(0) {}

void TStack::Clear()
{
    FLength = 30;
    FData.resize(30);
    FTop = 0;
}

void TStack::Push(const TLexeme& lexeme)
{
    Grow();
    FData[std::size_t(FTop)] = lexeme;
    ++FTop;
}

void TStack::Double()
{
    FLength *= 2;
    FData.resize(std::size_t(FLength));
}

void TStack::Pop(TLexeme& lexeme)
{
    CheckIndex(FTop - 1);
    lexeme = FData[std::size_t(FTop - 1)];
    --FTop;
}

void TStack::Peek(TLexeme& lexeme) const
{
    lexeme = Item(FTop - 1);
}

void TStack::GetItem(int index, TLexeme& lexeme) const
{
    lexeme = Item(index);
}

void TStack::SetItem(int index, const TLexeme& lexeme)
{
    CheckIndex(index);
    FData[std::size_t(index)] = lexeme;
}

void TStack::DeleteItem(int index)
{
    CheckIndex(index);
    for (int i = index; i < FTop - 1; ++i)
        FData[std::size_t(i)] = std::move(FData[std::size_t(i + 1)]);
    --FTop;
}

void TStack::OutOfRange(int index) const
{
    throw std::out_of_range("lexeme stack index " + std::to_string(index) + " outside 0.."
                            + std::to_string(FTop - 1));
}

}  // namespace formula
