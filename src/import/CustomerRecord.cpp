#include "import/CustomerRecord.h"

#include "import/FieldReader.h"
#include "import/Numbers.h"
#include "platform/text/TextRoutines.h"

namespace fv::importacao {

namespace {

std::string firstCharacters(const std::string& s, size_t n) {
  return s.substr(0, n);
}

// "(" and the digits as (dd)ddddd-dddd, or (dd)0dddd-dddd for a shorter number; a field
// without digits gives zeros.
std::string phone(const std::string& field) {
  const std::string d = SomenteDigitos(field);
  auto part = [&](size_t start, size_t n) { return start < d.size() ? d.substr(start, n) : ""; };
  const std::string t = d.size() >= 11 ? part(0, 2) + ")" + part(2, 5) + "-" + part(7, 4)
                                       : part(0, 2) + ")0" + part(2, 4) + "-" + part(6, 4);
  return "(" + firstCharacters(t, 15);
}

} // namespace

CustomerRecord readCustomer(std::string_view line) {
  const FieldReader<kCustomerLayout> f(line);
  return checkedValue([&] {
    Customer c;
    c.taxId = f.at("taxId");
    c.seller = f.at("seller");
    c.name = LimparTexto(Trim(f.at("name")));
    c.tradeName = LimparTexto(firstCharacters(Trim(f.at("tradeName")), 99));
    c.registration = f.at("registration");
    c.phone1 = phone(f.at("phone1"));
    c.phone2 = phone(f.at("phone2"));
    c.street = LimparTexto(Trim(f.at("street")));
    c.district = LimparTexto(firstCharacters(Trim(f.at("district")), 29));
    c.postalCode = f.at("postalCode");
    c.state = f.at("state");
    c.houseNumber = firstCharacters(Trim(f.at("houseNumber")), 8);
    c.complement = LimparTexto(firstCharacters(Trim(f.at("complement")), 65));
    c.city = f.at("city");
    c.notes = LimparTexto(Trim(f.at("notes")));
    c.idCliente = LimparTexto(SomenteDigitos(f.at("tabletCustomerId")));
    c.customerCode = f.at("customerCode");
    c.taxIdNumber =
        f.read("taxId", [](const std::string& t) { return LerNumero(SomenteDigitos(t)); });
    return c;
  });
}

} // namespace fv::importacao
