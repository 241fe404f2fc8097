#pragma once
// Customer record "18", read once into the values its statements write.
#include "import/Checked.h"

#include <string>
#include <string_view>

namespace fv::importacao {

struct Customer {
  std::string customerCode;         // 1, "0" for a customer registered on the tablet
  std::string taxId;                // 2 as written (T): CNPJ or CPF
  Checked<long double> taxIdNumber; // 2, its digits read as a number
  std::string seller;               // 6
  std::string city;                 // 8, the id of u_nfe_municipios
  std::string name;                 // 10 trimmed, sanitised
  std::string tradeName;            // 11 trimmed, its first 99 characters, sanitised
  std::string registration;         // 14: state registration or identity number
  std::string phone1, phone2;       // 15 and 16 in telephone format
  std::string street;               // 21 trimmed, sanitised
  std::string district;             // 22 trimmed, its first 29 characters, sanitised
  std::string postalCode;           // 23
  std::string state;                // 24
  std::string notes;                // 25 trimmed, sanitised
  std::string houseNumber;          // 28 trimmed, its first 8 characters
  std::string complement;           // 29 trimmed, its first 65 characters, sanitised
  std::string idCliente;            // 37, digits only, sanitised
};

// The fields are read together, the record failing at the first that is missing.
using CustomerRecord = Checked<Customer>;

CustomerRecord readCustomer(std::string_view line);

} // namespace fv::importacao
