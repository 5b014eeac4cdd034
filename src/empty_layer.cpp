// A layer without files of its own yet still gives the layers above it a library to link.
namespace velmora::detail {
[[maybe_unused]] int layerPlaceholder = 0;
}  // namespace velmora::detail
