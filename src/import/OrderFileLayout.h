#pragma once
// The records of an order file by field name: each record type's tag, how many fields a
// whole record has (the tag included), and the position of every field the import reads.
// The readers and the tests' record builders take fields by these names; a name that is
// not in its record's list does not compile.
#include <cstddef>
#include <span>
#include <string_view>

namespace fv::importacao {

struct FieldSpec {
  size_t position;
  std::string_view name;
};

struct RecordLayout {
  std::string_view tag;
  size_t fieldCount;
  std::span<const FieldSpec> fields;

  consteval size_t positionOf(std::string_view name) const {
    for (const FieldSpec& f : fields)
      if (f.name == name) return f.position;
    throw "not a field of this record";
  }
};

// Order header.
inline constexpr FieldSpec kOrderHeaderFields[] = {
    {1, "tabletOrderId"},      {3, "currency"},     {4, "paymentForm"}, {6, "branch"},
    {7, "customerCode"},       {8, "taxId"},        {9, "priceTable"},  {10, "seller"},
    {12, "tabletOrderNumber"}, {15, "dateTime"},    {16, "total"},      {17, "netTotal"},
    {18, "itemCount"},         {21, "observation"}, {25, "orderType"},  {28, "latitude"},
    {29, "longitude"}};
inline constexpr RecordLayout kOrderHeaderLayout{"16", 30, kOrderHeaderFields};

// Order item; it follows its header.
inline constexpr FieldSpec kOrderItemFields[] = {
    {1, "tabletOrderId"}, {2, "product"},   {4, "discountPercent"}, {6, "lineValue"},
    {7, "baseValue"},     {8, "unitPrice"}, {9, "quantity"}};
inline constexpr RecordLayout kOrderItemLayout{"17", 10, kOrderItemFields};

// Customer, new or changed on the tablet.
inline constexpr FieldSpec kCustomerFields[] = {{1, "customerCode"},
                                                {2, "taxId"},
                                                {6, "seller"},
                                                {8, "city"},
                                                {10, "name"},
                                                {11, "tradeName"},
                                                {14, "registration"},
                                                {15, "phone1"},
                                                {16, "phone2"},
                                                {21, "street"},
                                                {22, "district"},
                                                {23, "postalCode"},
                                                {24, "state"},
                                                {25, "notes"},
                                                {28, "houseNumber"},
                                                {29, "complement"},
                                                {37, "tabletCustomerId"}};
inline constexpr RecordLayout kCustomerLayout{"18", 38, kCustomerFields};

// A field of one record type, named at compile time.
template <const RecordLayout& Layout> struct FieldOf {
  size_t position;
  consteval FieldOf(const char* name) : position(Layout.positionOf(name)) {}
};

} // namespace fv::importacao
