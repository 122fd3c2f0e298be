/*
 * Copies records and reads their optional parts, a null pointer standing for an empty value.
 */
#include "engine/list_record.h"

namespace
{

const std::filesystem::path& noPath()
{
    static const std::filesystem::path empty;
    return empty;
}

const std::string& noText()
{
    static const std::string empty;
    return empty;
}

} // namespace

// Shares the folder but duplicates the texts, so later setters touch one record only.
ListRecord::ListRecord(const ListRecord& other)
    : m_folder(other.m_folder), m_file(other.m_file), m_extension(other.m_extension),
      m_failureMark(other.m_failureMark), m_toDelete(other.m_toDelete),
      m_texts(other.m_texts ? std::make_unique<Texts>(*other.m_texts) : nullptr)
{
}

ListRecord& ListRecord::operator=(const ListRecord& other)
{
    // The copy finishes before the move, so a throw leaves this record unchanged.
    if (this != &other)
        *this = ListRecord(other);
    return *this;
}

const std::filesystem::path& ListRecord::folder() const
{
    return m_folder ? *m_folder : noPath();
}

void ListRecord::setFolder(const std::filesystem::path& folder)
{
    // Makes a new object, so records sharing the old folder keep it.
    m_folder = folder.empty() ? nullptr : std::make_shared<const std::filesystem::path>(folder);
}

const std::string& ListRecord::entry() const
{
    return m_texts ? m_texts->entry : noText();
}

const std::string& ListRecord::failure() const
{
    return m_texts ? m_texts->failure : noText();
}

ListRecord::Texts& ListRecord::texts()
{
    // Only the setters come here; reading allocates nothing.
    if (!m_texts)
        m_texts = std::make_unique<Texts>();
    return *m_texts;
}
