#include "formula/uStack.h"

#include <gtest/gtest.h>

using formula::TLexeme;
using formula::TStack;

namespace {

std::string Texts(const TStack& stack)
{
    std::string texts;
    for (int i = 0; i < stack.Top(); ++i) {
        TLexeme lexeme;
        stack.GetItem(i, lexeme);
        texts += lexeme.Text;
    }
    return texts;
}

TStack Abc()
{
    TStack stack;
    stack.Clear();
    for (const char* text : {"a", "b", "c"})
        stack.Push({text, formula::lkVariable});
    return stack;
}

}  // namespace

TEST(TStack, PushPopAndPeekHandOutCopies)
{
    TStack stack;
    stack.Clear();
    TLexeme sine{"sin", formula::lkFunction};
    stack.Push(sine);
    sine.Text = "cos";  // the stored lexeme is a copy
    TLexeme seen, again;
    stack.Peek(seen);
    stack.Peek(again);
    EXPECT_EQ(seen.Text, "sin");
    EXPECT_EQ(again.Text, "sin");
    EXPECT_EQ(stack.Top(), 1);
    TLexeme popped;
    stack.Pop(popped);
    EXPECT_EQ(popped.Text, "sin");
    EXPECT_EQ(popped.Kind, formula::lkFunction);
    EXPECT_EQ(stack.Top(), 0);
}

TEST(TStack, IndexedOperationsKeepTheOrder)
{
    TStack first = Abc();
    first.DeleteItem(0);
    EXPECT_EQ(Texts(first), "bc");
    TStack last = Abc();
    last.DeleteItem(2);
    EXPECT_EQ(Texts(last), "ab");
    TStack set = Abc();
    set.SetItem(1, {"x", formula::lkNumber});
    EXPECT_EQ(Texts(set), "axc");
    EXPECT_EQ(set.Top(), 3);
}

TEST(TStack, ClearEmptiesAndTheStoreGrowsPastItsRoom)
{
    TStack stack;
    EXPECT_EQ(stack.Length(), 50);
    stack.Clear();
    EXPECT_EQ(stack.Length(), 30);
    for (int i = 0; i < 100; ++i)
        stack.Push({std::to_string(i), formula::lkNumber});
    EXPECT_EQ(stack.Top(), 100);
    EXPECT_EQ(stack.Item(99).Text, "99");
    stack.Clear();
    EXPECT_EQ(stack.Top(), 0);
    EXPECT_EQ(stack.Length(), 30);
    stack.Push({"z", formula::lkVariable});
    EXPECT_EQ(stack.Item(0).Text, "z");
}

TEST(TStack, EntriesOutsideTheStackAreRefused)
{
    TStack stack;
    stack.Clear();
    TLexeme lexeme;
    EXPECT_THROW(stack.Pop(lexeme), std::out_of_range);
    EXPECT_THROW(stack.Peek(lexeme), std::out_of_range);
    stack.Push({"a", formula::lkVariable});
    EXPECT_THROW(stack.GetItem(1, lexeme), std::out_of_range);
    EXPECT_THROW(stack.SetItem(-1, lexeme), std::out_of_range);
    EXPECT_THROW(stack.DeleteItem(1), std::out_of_range);
}
