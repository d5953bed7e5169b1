#ifndef TAO_ABSTRACT_SERVANT_BASE_H
#define TAO_ABSTRACT_SERVANT_BASE_H

// The servant side of a collocated object. This runtime is client-only, so references carry
// the type only as an opaque pointer that is always null.
class TAO_Abstract_ServantBase;

#endif
