/*
 * Unpacks the sign-in array, copying the flag list so that it is separate from the pack's own.
 */
#include "data/UserSigninInfo.h"

#include "data/RecordReader.h"

void UserSigninInfo::fromArray(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    reader.read(0, m_int0);
    const engine::Array* flags = reader.arrayAt(1);
    m_list.reset(flags ? engine::Array::createCopy(flags) : engine::Array::create());
}
