#pragma once
// The phone book editor: nine entries of a name and a number to dial, edited
// in place in Settings.PhoneBook until the player presses Esc.

void EditPhoneBook();
