/*
 * Keeps a fixed table of the eight radio models and answers lookups over it: a model by code, a
 * code by New-menu item, a family by code, a file size by family and a template name by id.
 * radioModel indexes the table by code - 1, so the entries must stay in ModelCode order. Codes in
 * one family share a file size, which familyFileSize gives.
 */
#include "codeplug/radio_models.h"

#include <array>

namespace tamberlin {

namespace {
// Each entry holds the code, New-dialog item, menu item, basic-tab item, type string, blank
// template, image size and file size. The TP660 has empty dialog and menu items, so it is never
// offered for New and never matched by menu item, and it shares the MD390 blank template.
constexpr std::array<RadioModel, 8> kModels = {{
    {kModelMd380, "MD380 ", "MD380", "DR780 (MD-380)", "DR780", TemplateId::BlankMd390, kKib256ImageSize,
     kKib256FileSize},
    {kModelMd390, "MD390 ", "MD390", "MD390 (MD-390)", "MD390", TemplateId::BlankMd390, kKib256ImageSize,
     kKib256FileSize},
    {kModelUv380, "MD-UV380 ", "UV380", "UV380 (MD-UV380)", "MD-UV380", TemplateId::BlankUv390, kUvImageSize,
     kUvFileSize},
    {kModelUv390, "MD-UV390 ", "UV390", "UV390 (MD-UV390)", "MD-UV390", TemplateId::BlankUv390, kUvImageSize,
     kUvFileSize},
    {kModelMd9600, "MD9600 ", "MD9600", "MD9600 (MD9600)", "MD9600", TemplateId::BlankMd9600, kUvImageSize,
     kUvFileSize},
    {kModelMd2017, "MD2017 ", "MD2017", "MD2017 (2017)", "2017", TemplateId::BlankMd2017, kUvImageSize,
     kUvFileSize},
    {kModelDm1701, "DM1701 ", "DM-1701", "DM1701 (DM-1701)", "DM-1701", TemplateId::BlankDm1701, kUvImageSize,
     kUvFileSize},
    {kModelTp660, "", "", "", "TP660", TemplateId::BlankMd390, kKib256ImageSize, kKib256FileSize},
}};
}  // namespace

std::span<const RadioModel> radioModels() { return kModels; }

const RadioModel* radioModel(int code) {
  // Only codes 1 to 8 pass, so the empty slot 0 gives nullptr; kModelUv380 (3), for example, maps
  // to kModels[2].
  if (code < kModelMd380 || code > kModelTp660) return nullptr;
  return &kModels[static_cast<size_t>(code - 1)];
}

ModelFamily modelFamily(int code) {
  switch (code) {
    case kModelMd380:
    case kModelMd390:
    case kModelTp660: return ModelFamily::Kib256;
    case kModelUv380:
    case kModelUv390:
    case kModelMd9600:
    case kModelMd2017:
    case kModelDm1701: return ModelFamily::Uv;
    // The empty slot 0 and any unknown code fall here.
    default: return ModelFamily::None;
  }
}

size_t familyFileSize(ModelFamily family) {
  switch (family) {
    case ModelFamily::Kib256: return kKib256FileSize;
    case ModelFamily::Uv: return kUvFileSize;
    case ModelFamily::None: break;
  }
  // ModelFamily::None has no file size and gives 0.
  return 0;
}

std::optional<int> modelCodeForMenuItem(std::string_view menuItem) {
  for (const RadioModel& model : kModels) {
    // The emptiness check keeps an empty query from matching the TP660 entry's blank menu item.
    if (!model.menuItem.empty() && model.menuItem == menuItem) return model.code;
  }
  return std::nullopt;
}

std::string_view templateName(TemplateId id) {
  switch (id) {
    case TemplateId::BlankMd390: return "BLANK_MD390";
    case TemplateId::BlankUv390: return "BLANK_UV390";
    case TemplateId::BlankMd9600: return "BLANK_MD9600";
    case TemplateId::BlankMd2017: return "BLANK_MD2017";
    case TemplateId::BlankDm1701: return "BLANK_DM1701";
  }
  // Reached only by a value outside the enum; it gives an empty name.
  return {};
}

}  // namespace tamberlin
