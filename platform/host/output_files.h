// The files a run leaves for people: screenshot and recording folders made on demand, names
// that sort by machine time, and finished files that never replace an earlier one.
#pragma once

#include <string>
#include <vector>

namespace korvelin {

// Makes dir and its missing parents and checks that a file can be created in it. Empty when
// it can; otherwise why not. The folders it made are appended to made, parents first, so
// that a caller that gives up can take them away again (remove_folders).
std::string make_output_folder(const std::string& dir, std::vector<std::string>* made);
// Removes the folders make_output_folder made, children first; those not empty stay.
void remove_folders(const std::vector<std::string>& made);

// A machine time for a file name: at least six digits, zero-padded, so that names sort.
std::string name_ms(long ms);

// Moves the finished file temp to wanted; when a file of that name is there already, to the
// first free name with -2, -3, ... before the extension (hexa-1-end-012345-2.png). False
// with a one-line reason (temp then removed).
bool place_new_file(const std::string& temp, const std::string& wanted, std::string* error);

}  // namespace korvelin
