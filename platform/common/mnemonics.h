// Menu texts whose "&" keyboard letters are made unique within one menu.
#pragma once

#include <string>
#include <vector>

// The letter a text's "&" marks, in lower case; 0 when it marks none ("&&" is a plain ampersand).
char MnemonicOf(const std::string& text);

// The texts as a menu shows them: where a text marks a letter that an earlier text of the same menu
// already marks, it takes the next free letter or digit of its own text (after its marked one, then from
// its start), never one that another text marks itself. A text with no free letter keeps its mark;
// texts without a mark and separators ("-") stay as they are.
std::vector<std::string> UniqueMnemonics(const std::vector<std::string>& texts);
