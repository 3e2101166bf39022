#ifndef ZLX_GDMCONSTITUENTTYPE_H
#define ZLX_GDMCONSTITUENTTYPE_H

namespace gdm {

/*! A nucleus binds ligands; a ligand is bound. */
enum class ConstituentType { NUCLEUS, LIGAND };

} // namespace gdm

#endif // ZLX_GDMCONSTITUENTTYPE_H
