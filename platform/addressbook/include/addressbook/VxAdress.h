// The address book: the addresses of the user's address file, a search
// dialog to choose one, and the chosen address's texts.
//
// Address file: UTF-8 text, one address a line, ten fields separated by tabs
// (first name line, second name line, street, country, postcode, town,
// telephone, fax, e-mail, additional line); empty lines and lines beginning
// with "#" are skipped. A line of another field count makes the file
// unreadable. The file is VX_ADDRESS_FILE, else "Adressen.txt" in the
// user's folder "$HOME/.vexaro".
#pragma once

#include <afxwin.h>

#include <vector>

#define VXADR_API __attribute__((visibility("default")))

constexpr UINT kAddressSearchDialog = 4300;
constexpr UINT kAddressSearchText = 4301, kAddressSearchList = 4302;

class VXADR_API CVxAdress {
 public:
  struct Address {
    CString fields[10];
  };
  // Reads the default address file; false when it is missing or malformed.
  bool OpenDefaultDb();
  static CString DefaultDbPath();
  const std::vector<Address>& Addresses() const { return m_addresses; }
  // The search dialog: addresses whose name or town holds the search text
  // (any case); 1 when one was chosen (it becomes the current address), 0
  // otherwise.
  int ShowSearchDialog(const CString& search);
  // The addresses that a search text finds.
  std::vector<int> Find(const CString& search) const;

  CString GetName1() const { return Field(0); }
  CString GetName2() const { return Field(1); }
  CString GetStrasse() const { return Field(2); }
  CString GetLand() const { return Field(3); }
  CString GetPLZ() const { return Field(4); }
  CString GetOrt() const { return Field(5); }
  CString GetTelefon() const { return Field(6); }
  CString GetTelefax() const { return Field(7); }
  CString GetEMail() const { return Field(8); }
  CString GetZusatz() const { return Field(9); }

 private:
  CString Field(int i) const;
  std::vector<Address> m_addresses;
  int m_current = -1;
};
